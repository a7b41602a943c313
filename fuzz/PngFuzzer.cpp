// Picture files as the engine reads them: the quick PNG decoder on any
// bytes, checked against stb_image wherever both read a picture.
#include "engine/image/PictureLimits.h"
#include "engine/image/PngDecoder.h"
#include "engine/image/PngReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const engine::PngDecoder::Result quick = engine::PngDecoder::decode(data, size);
    fuzz::require(quick.image.has_value() == quick.fault.empty(), "an image and a fault, or neither");
    if (quick.image) {
        const engine::RgbaImage& image = *quick.image;
        fuzz::require(engine::PictureLimits::allows(static_cast<std::uint64_t>(image.width),
                                                    static_cast<std::uint64_t>(image.height)),
                      "a picture beyond the limits was decoded");
        fuzz::require(image.pixels.size() ==
                          static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4,
                      "the pixels are not width x height x 4 bytes");
    }
    if (!quick.otherKind) {
        // The reader's verdict on a file of the quick decoder's kind.
        const engine::PngReader::Result read = engine::PngReader::decode(data, size);
        fuzz::require(read.image.has_value() == quick.image.has_value(), "the reader and its quick decoder disagree");
        fuzz::require(read.image.has_value() || !read.message.empty(), "no picture and no reason");
    }
    // stb_image only on image data libdeflate found sound: on broken data
    // its inflater asks for gigabytes (why the reader never hands it such).
    if (!quick.image) return 0;
    const engine::PngReader::Result reference = engine::PngReader::decodeWithStb(data, size);
    if (reference.image) {
        fuzz::require(quick.image->width == reference.image->width && quick.image->height == reference.image->height,
                      "the quick decoder and stb_image disagree on the size");
        fuzz::require(quick.image->pixels == reference.image->pixels, "the quick decoder and stb_image disagree on the pixels");
    }
    return 0;
}
