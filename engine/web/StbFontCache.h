#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/FontMap.h"

struct stbtt_fontinfo;

namespace engine {

// Font faces opened with stb_truetype for the browser's text labels, each
// file read once and kept with its parsed face for the run.
class StbFontCache {
public:
    static StbFontCache* getInstance();
    static void destroyInstance();
    ~StbFontCache();

    // The parsed face; null (logged, naming the file) when the file cannot
    // be read or holds no such face. A failure is remembered, not retried.
    const stbtt_fontinfo* face(const FontFace& face);

private:
    struct Entry {
        std::vector<unsigned char> bytes; // stb_truetype reads the face from here
        std::unique_ptr<stbtt_fontinfo> info;
    };
    std::map<std::pair<std::string, int>, std::unique_ptr<Entry>> faces_; // null entry: failed before
};

} // namespace engine
