#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/RgbaImage.h"

namespace engine {

// The quick way through the pictures the game ships and writes: 8-bit RGB
// or RGBA PNG files, not interlaced. It walks the chunks itself (checking
// each chunk's CRC), inflates the image data with libdeflate straight into
// the picture's own memory, undoes the row filters there and packs the rows,
// so every pixel byte is written once (RGB gains an opaque alpha).
//
// Any other kind of file (palette, grey, 16-bit, interlaced, a colour key,
// image data past the last row, not a PNG at all) is left to another
// decoder: `otherKind` says so. A broken file gives no image and a `fault`
// that says what is wrong. A chunk whose CRC does not match is noted, and
// the file read all the same when nothing else is wrong (the image data
// has its own check, zlib's Adler-32, which libdeflate makes).
class PngDecoder {
public:
    struct Result {
        std::optional<RgbaImage> image;
        std::string fault;      // why there is no image ("" when there is one)
        bool otherKind = false; // a file this decoder does not take on
        std::string damage;     // beside an image: the chunk found damaged
    };

    PngDecoder() = delete;

    static Result decode(const std::uint8_t* bytes, std::size_t size);
};

} // namespace engine
