// Sprite-sheet lists as the frame cache reads them: the list, its frames,
// and the check of each frame against a picture.
#include <climits>

#include "engine/base/PlistReader.h"
#include "engine/base/SpriteSheet.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const engine::Value list = engine::PlistReader::parse(fuzz::text(data, size), "fuzz.plist");
    const auto sheet = engine::SpriteSheet::read(list, "fuzz.plist");
    if (!sheet) return 0;
    fuzz::require(!sheet->texture.empty(), "a sheet was read without a picture name");
    // Pictures of the list's own size, a small one and the largest possible.
    const int sizes[][2] = {{sheet->width, sheet->height}, {64, 32}, {INT_MAX, INT_MAX}};
    for (const engine::SpriteSheet::Frame& f : sheet->frames) {
        for (const auto& s : sizes) {
            if (!f.liesInside(s[0], s[1])) continue;
            fuzz::require(f.x >= 0 && f.y >= 0 && f.width > 0 && f.height > 0 && f.x <= s[0] - f.width &&
                              f.y <= s[1] - f.height,
                          "a frame outside its picture was taken as inside");
        }
    }
    return 0;
}
