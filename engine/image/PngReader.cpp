/*
 * Turns a picture file, or the bytes of one, into RGBA pixels or a message saying why not. load()
 * reads the file whole and hands it to decode(), which tries PngDecoder where SLIDORA_PNG_DEFLATE
 * is defined and otherwise goes to decodeWithStb(). These three only return a Result; readFile()
 * passes load()'s Result to report(), where the logging happens.
 */
#include "engine/image/PngReader.h"

#include <stb_image.h>

#include <climits>
#include <cstdio>
#include <memory>

#include "engine/base/Log.h"
#include "engine/image/PictureLimits.h"
#if defined(SLIDORA_PNG_DEFLATE)
#include "engine/image/PngDecoder.h"
#endif

namespace engine {

namespace {

// Files above this are refused unread: no picture within PictureLimits
// compresses worse than this.
constexpr long kMaxFileBytes = 512L << 20;

// Leaves image empty, which is how report() tells a failure from a picture that merely carries a
// warning.
PngReader::Result failed(std::string why)
{
    PngReader::Result result;
    result.message = std::move(why);
    return result;
}

} // namespace

PngReader::Result PngReader::load(const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return failed("the file cannot be opened");
    // Stays -1 if the seek fails; ftell also gives -1 on failure, so one test below covers both.
    long size = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) size = std::ftell(file.get());
    // Without the seek back to the start, fread would begin at the end and get nothing.
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return failed("the file cannot be read");
    if (size > kMaxFileBytes) return failed("the file is " + std::to_string(size) + " bytes long, too long for a picture");
    const auto bytes = static_cast<std::size_t>(size);
    // An empty file gets a one-byte buffer; fread then returns 0, which equals bytes, so it
    // reaches decode() with size 0.
    std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[bytes == 0 ? 1 : bytes]);
    if (std::fread(data.get(), 1, bytes, file.get()) != bytes) return failed("the file cannot be read");
    return decode(data.get(), bytes);
}

PngReader::Result PngReader::decode(const std::uint8_t* bytes, std::size_t size)
{
#if defined(SLIDORA_PNG_DEFLATE)
    PngDecoder::Result quick = PngDecoder::decode(bytes, size);
    if (quick.image) return {std::move(quick.image), quick.damage.empty() ? "" : quick.damage + "; read all the same"};
    if (quick.otherKind) return decodeWithStb(bytes, size);
    // A broken file is not handed to stb_image as well: its inflater reads
    // on past the end of broken image data as zeros, asking for gigabytes.
    return failed(quick.fault);
#else
    return decodeWithStb(bytes, size);
#endif
}

PngReader::Result PngReader::decodeWithStb(const std::uint8_t* bytes, std::size_t size)
{
    // stb_image takes the length as an int, so anything above INT_MAX must be refused before the
    // cast.
    if (size > static_cast<std::size_t>(INT_MAX)) return failed("the file is too long for a picture");
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    // Reads the dimensions without decoding the pixels, so that the limits are checked before
    // memory for them is taken.
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels))
        return failed(std::string("stb_image cannot read it (") + stbi_failure_reason() + ")");
    if (!PictureLimits::allows(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)))
        return failed("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels; at most " + std::to_string(PictureLimits::maxSide) + " on a side and " +
                      std::to_string(PictureLimits::maxPixels >> 20) + " megapixels are read");
    // The final 4 makes stb_image deliver four channels whatever the file holds; channels still
    // receives the file's own count.
    stbi_uc* data = stbi_load_from_memory(bytes, length, &width, &height, &channels, 4);
    if (!data) return failed(std::string("stb_image cannot read it (") + stbi_failure_reason() + ")");
    RgbaImage image;
    image.width = width;
    image.height = height;
    // Multiplied as size_t because an int could overflow: 30000 x 20000 x 4 is 2400000000, above
    // 2147483647.
    image.pixels.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(data);
    return {std::move(image), ""};
}

std::optional<RgbaImage> PngReader::readFile(const std::string& path) { return report(path, load(path)); }

std::optional<RgbaImage> PngReader::report(const std::string& path, Result&& result)
{
    if (!result.image) {
        ENGINE_LOG_ERROR("PngReader: cannot read \"%s\": %s", path.c_str(), result.message.c_str());
    } else if (!result.message.empty()) {
        ENGINE_LOG_WARN("PngReader: \"%s\": %s", path.c_str(), result.message.c_str());
    }
    // result is a named reference, so without std::move the pixels would be copied.
    return std::move(result.image);
}

} // namespace engine
