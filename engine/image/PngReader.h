#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/RgbaImage.h"

namespace engine {

// Reads picture files into 8-bit RGBA.
//
// 8-bit RGB and RGBA PNG files without interlacing (the game's sheets and
// its screenshots) take the quick way, PngDecoder, where the platform has
// it (not in the browser build); every other kind of file is read by
// stb_image. A file claiming more than PictureLimits allows is refused
// before anything is decoded.
//
// The rule on failure: no image, and a message saying what is wrong.
// readFile() logs it as one error line naming the file.
class PngReader {
public:
    struct Result {
        std::optional<RgbaImage> image;
        // Without an image, why. Beside one, what was wrong with a file
        // read all the same (a chunk whose CRC does not match).
        std::string message;
    };

    PngReader() = delete;

    // The picture in the file at `path` (logs nothing).
    static Result load(const std::string& path);
    // The picture in a file's bytes (logs nothing).
    static Result decode(const std::uint8_t* bytes, std::size_t size);
    // stb_image alone on a file's bytes, as decode() falls back to it.
    static Result decodeWithStb(const std::uint8_t* bytes, std::size_t size);

    // The picture in the file at `path`; nothing after an error line naming
    // the file and the fault. A file read despite a fault gets a warning.
    static std::optional<RgbaImage> readFile(const std::string& path);
    // Logs what load(path) said, as readFile() does, and hands its image on.
    static std::optional<RgbaImage> report(const std::string& path, Result&& result);
};

} // namespace engine
