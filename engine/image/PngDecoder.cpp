#include "engine/image/PngDecoder.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/image/PictureLimits.h"

namespace engine {

namespace {

constexpr std::uint8_t kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
// A chunk is its length (4 bytes), its type (4), its data and its CRC (4).
constexpr std::size_t kChunkFrame = 12;

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool isType(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// The chunk type as text for a message ("IDAT"; bytes that are not letters as "?").
std::string typeName(const std::uint8_t* type)
{
    std::string name(4, '?');
    for (int i = 0; i < 4; ++i) {
        const bool letter = (type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z');
        if (letter) name[static_cast<std::size_t>(i)] = static_cast<char>(type[i]);
    }
    return name;
}

PngDecoder::Result fault(const char* format, ...) __attribute__((format(printf, 1, 2)));
PngDecoder::Result fault(const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    PngDecoder::Result result;
    result.fault = text;
    return result;
}

PngDecoder::Result otherKind(const std::string& why)
{
    PngDecoder::Result result;
    result.fault = why;
    result.otherKind = true;
    return result;
}

// What the chunks say: the header's fields and where the image data lies.
struct Layout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t channels = 0; // 3 (RGB) or 4 (RGBA)
    std::vector<const std::uint8_t*> dataStarts;
    std::vector<std::size_t> dataSizes;
    std::size_t dataTotal = 0;
    std::string damaged; // the first chunk whose CRC does not match
};

// Checks the header chunk; nothing when it suits this decoder.
std::optional<PngDecoder::Result> readHeader(const std::uint8_t* data, std::uint32_t length, Layout& layout)
{
    if (length != 13) return fault("the IHDR chunk is %u bytes long, not 13", length);
    layout.width = bigEndian32(data);
    layout.height = bigEndian32(data + 4);
    const unsigned depth = data[8], colour = data[9], compression = data[10], filter = data[11],
                   interlace = data[12];
    if (layout.width == 0 || layout.height == 0)
        return fault("the header says the picture is %u x %u pixels", layout.width, layout.height);
    if (!PictureLimits::allows(layout.width, layout.height))
        return fault("the header says the picture is %u x %u pixels; at most %u on a side and %llu megapixels "
                     "are read",
                     layout.width, layout.height, PictureLimits::maxSide,
                     static_cast<unsigned long long>(PictureLimits::maxPixels >> 20));
    if (compression != 0) return fault("the header names compression method %u (only 0 is defined)", compression);
    if (filter != 0) return fault("the header names filter method %u (only 0 is defined)", filter);
    if (interlace > 1) return fault("the header names interlace method %u (0 and 1 are defined)", interlace);
    if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0)
        return otherKind("not 8-bit RGB or RGBA without interlacing");
    layout.channels = colour == 6 ? 4 : 3;
    return std::nullopt;
}

// Walks the chunks from the signature to IEND; nothing when the file suits
// this decoder and its layout is filled in.
std::optional<PngDecoder::Result> readChunks(const std::uint8_t* bytes, std::size_t size, Layout& layout)
{
    if (size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0)
        return otherKind("not a PNG file");
    std::size_t at = sizeof kSignature;
    bool sawHeader = false;
    for (;;) {
        if (size - at < kChunkFrame) return fault("the file ends %s", sawHeader ? "before its IEND chunk" : "inside its header");
        const std::uint32_t length = bigEndian32(bytes + at);
        const std::uint8_t* type = bytes + at + 4;
        const std::uint8_t* data = type + 4;
        if (length > size - at - kChunkFrame)
            return fault("the %s chunk claims %u bytes, but the file ends %zu bytes on", typeName(type).c_str(),
                         length, size - at - kChunkFrame);
        if (layout.damaged.empty() && libdeflate_crc32(0, type, std::size_t{length} + 4) != bigEndian32(data + length))
            layout.damaged = typeName(type);
        at += kChunkFrame + length;

        if (!sawHeader) {
            if (!isType(type, "IHDR")) return fault("the first chunk is %s, not IHDR", typeName(type).c_str());
            if (std::optional<PngDecoder::Result> refused = readHeader(data, length, layout)) return refused;
            sawHeader = true;
        } else if (isType(type, "IHDR")) {
            return fault("there is a second IHDR chunk");
        } else if (isType(type, "IDAT")) {
            layout.dataStarts.push_back(data);
            layout.dataSizes.push_back(length);
            layout.dataTotal += length;
        } else if (isType(type, "IEND")) {
            if (layout.dataStarts.empty()) return fault("there is no IDAT chunk");
            return std::nullopt;
        } else if (isType(type, "PLTE") || isType(type, "tRNS")) {
            return otherKind("a palette or a colour key");
        } else if ((type[0] & 0x20) == 0) {
            // A chunk that must be understood, of a kind this decoder does not know.
            return otherKind("a " + typeName(type) + " chunk");
        }
    }
}

// One row's filter undone. `out` receives the row; it may be `in` itself
// or lie before it (rows are packed as they are undone), as each byte is
// read before anything is written over it. `prior` is the row above, done.
void unfilterRow(unsigned filter, std::uint8_t* out, const std::uint8_t* in, const std::uint8_t* prior,
                 std::size_t count, std::size_t bpp)
{
    switch (filter) {
    case 0: std::memmove(out, in, count); break;
    case 1:
        for (std::size_t i = 0; i < count; ++i)
            out[i] = static_cast<std::uint8_t>(in[i] + (i >= bpp ? out[i - bpp] : 0));
        break;
    case 2:
        for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::uint8_t>(in[i] + prior[i]);
        break;
    case 3:
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned left = i >= bpp ? out[i - bpp] : 0;
            out[i] = static_cast<std::uint8_t>(in[i] + ((left + prior[i]) >> 1));
        }
        break;
    default:
        for (std::size_t i = 0; i < count; ++i) {
            const int a = i >= bpp ? out[i - bpp] : 0;
            const int b = prior[i];
            const int c = i >= bpp ? prior[i - bpp] : 0;
            const int p = a + b - c;
            const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            const int predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            out[i] = static_cast<std::uint8_t>(in[i] + predicted);
        }
        break;
    }
}

// The row above the first one.
const std::uint8_t* zeroRow()
{
    static const std::uint8_t zeros[PictureLimits::maxSide * 4] = {};
    return zeros;
}

// Inflates the image data into `raw` (exactly `rawSize` bytes).
std::optional<PngDecoder::Result> inflate(const Layout& layout, std::uint8_t* raw, std::size_t rawSize)
{
    // One IDAT chunk (as our files have) is inflated where it lies.
    const std::uint8_t* compressed = layout.dataStarts.front();
    std::unique_ptr<std::uint8_t[]> joined;
    if (layout.dataStarts.size() > 1) {
        joined.reset(new std::uint8_t[layout.dataTotal]);
        std::size_t at = 0;
        for (std::size_t i = 0; i < layout.dataStarts.size(); ++i) {
            std::memcpy(joined.get() + at, layout.dataStarts[i], layout.dataSizes[i]);
            at += layout.dataSizes[i];
        }
        compressed = joined.get();
    }
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) return fault("no memory to inflate the image data");
    std::size_t produced = 0;
    switch (libdeflate_zlib_decompress(inflater.get(), compressed, layout.dataTotal, raw, rawSize, &produced)) {
    case LIBDEFLATE_SUCCESS:
        if (produced != rawSize)
            return fault("the image data holds %zu bytes where %u x %u pixels need %zu", produced, layout.width,
                         layout.height, rawSize);
        return std::nullopt;
    case LIBDEFLATE_INSUFFICIENT_SPACE:
        // Some writers leave bytes past the last row; stb_image reads those files.
        return otherKind("image data past the last row");
    default: return fault("the image data is not a valid zlib stream");
    }
}

} // namespace

PngDecoder::Result PngDecoder::decode(const std::uint8_t* bytes, std::size_t size)
{
    Layout layout;
    if (std::optional<Result> refused = readChunks(bytes, size, layout)) return std::move(*refused);

    const std::size_t width = layout.width, height = layout.height, channels = layout.channels;
    const std::size_t rowBytes = width * channels, stride = rowBytes + 1;
    const std::size_t rawSize = height * stride, outSize = width * height * 4;
    // RGBA is undone and packed forward in the inflated bytes themselves;
    // RGB is inflated into the end of the picture and spread forward from
    // there to four bytes a pixel, never overtaking what it still reads.
    // Deflate makes at most 1032 bytes of 1: a header claiming more pixels
    // than the data could hold is refused before their memory is taken.
    if (rawSize / 1032 > layout.dataTotal)
        return fault("the image data, %zu bytes, cannot hold the %u x %u pixels the header claims", layout.dataTotal,
                     layout.width, layout.height);
    RgbaImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(std::max(rawSize, outSize));
    std::uint8_t* const front = image.pixels.data();
    std::uint8_t* const raw = front + (image.pixels.size() - rawSize);
    if (std::optional<Result> refused = inflate(layout, raw, rawSize)) return std::move(*refused);

    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = raw + y * stride;
        if (row[0] > 4)
            return fault("row %zu has filter type %u (0 to 4 are defined)", y, static_cast<unsigned>(row[0]));
        std::uint8_t* out = channels == 4 ? front + y * rowBytes : raw + y * stride + 1;
        const std::uint8_t* prior = y == 0 ? zeroRow() : channels == 4 ? out - rowBytes : out - stride;
        unfilterRow(row[0], out, row + 1, prior, rowBytes, channels);
    }
    if (channels == 3) {
        for (std::size_t y = 0; y < height; ++y) {
            const std::uint8_t* in = raw + y * stride + 1;
            std::uint8_t* out = front + y * width * 4;
            for (std::size_t x = 0; x < width; ++x, in += 3, out += 4) {
                const std::uint8_t r = in[0], g = in[1], b = in[2];
                out[0] = r;
                out[1] = g;
                out[2] = b;
                out[3] = 255;
            }
        }
    }
    image.pixels.resize(outSize);
    Result result;
    result.image = std::move(image);
    if (!layout.damaged.empty())
        result.damage = "the " + layout.damaged + " chunk's CRC does not match its bytes (the file is damaged)";
    return result;
}

} // namespace engine
