/*
 * Checks a quick PNG decoder against stb_image: images are decoded by both and their pixels
 * compared byte for byte. PngDecoder::decode is called directly to see whether it took a file, set
 * otherKind or gave a fault, while PngReader's decode and readFile are called for the combined
 * result with its message or log lines. Good files vary the row filters, colour types and IDAT
 * splits. Broken ones are cut from, or assembled out of, the parts of one small known image, so
 * that an expected message can be tied to a particular defect.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/image/PngDecoder.h"
#include "engine/image/PngReader.h"
#include "tests/engine_base/LogCapture.h"
#include "tests/engine_base/TempDir.h"
#include "tests/engine_image/PngBytes.h"

namespace {

using engine::PngDecoder;
using engine::PngReader;
using slidora_test::Bytes;
using slidora_test::chunk;
using slidora_test::header;
using slidora_test::pngOf;
using slidora_test::pngWithRows;

// The quick decoder took the file and gave exactly stb_image's pixels.
void expectSameAsStb(const Bytes& png, const std::string& what)
{
    const PngDecoder::Result quick = PngDecoder::decode(png.data(), png.size());
    const PngReader::Result reference = PngReader::decodeWithStb(png.data(), png.size());
    // Both images are optionals, so these two checks must come before the accesses below. A failed
    // ASSERT leaves this helper but not the calling test, which carries on with its next
    // statement.
    ASSERT_TRUE(reference.image.has_value()) << what << ": " << reference.message;
    ASSERT_TRUE(quick.image.has_value()) << what << ": " << quick.fault;
    EXPECT_EQ(quick.image->width, reference.image->width) << what;
    EXPECT_EQ(quick.image->height, reference.image->height) << what;
    // Compared as one truth value, so a mismatch prints the case's name and not two whole pixel
    // buffers.
    EXPECT_TRUE(quick.image->pixels == reference.image->pixels) << what;
}

// Written by stb_image_write with each row filter it has, in both colour
// types, at sizes with odd widths and single rows and columns.
TEST(PngReaderTest, GivesStbsPixelsForEveryFilterAndColourType)
{
    const int sizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {13, 5}, {33, 17}, {64, 3}};
    for (int channels : {3, 4}) {
        // For stb_image_write, -1 leaves the choice of filter to the writer row by row, and 0 to 4
        // force one of PNG's five filter types on every row.
        for (int filter = -1; filter <= 4; ++filter) {
            for (const auto& size : sizes) {
                const int w = size[0], h = size[1];
                // The second argument is smallest for 1 x 1 with filter -1, where it is 31, so the
                // cast to unsigned never meets a negative number.
                const Bytes pixels = slidora_test::artBytes(static_cast<std::size_t>(w * h * channels),
                                                            static_cast<std::uint32_t>(w * 31 + h + filter));
                const std::string what = std::to_string(channels) + " channels, filter " + std::to_string(filter) +
                                         ", " + std::to_string(w) + " x " + std::to_string(h);
                const Bytes png = slidora_test::stbPng(pixels, w, h, channels, filter);
                expectSameAsStb(png, what);
                // And those are the pixels written (an opaque alpha added to RGB).
                const PngDecoder::Result quick = PngDecoder::decode(png.data(), png.size());
                // Needed again although expectSameAsStb has checked the same thing: its ASSERT
                // does not stop this test, and the loop below reads through the optional.
                ASSERT_TRUE(quick.image.has_value()) << what;
                for (std::size_t i = 0; i < static_cast<std::size_t>(w * h); ++i) {
                    for (int c = 0; c < 4; ++c) {
                        // The source has 3 or 4 bytes a pixel, the result 4. With 3 channels,
                        // pixel 2's green is source byte 2 * 3 + 1 = 7 and result byte 2 * 4 + 1 =
                        // 9; its fourth byte has no source and must be 255.
                        const std::uint8_t want =
                            c < channels ? pixels[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] : 255;
                        ASSERT_EQ(quick.image->pixels[i * 4 + static_cast<std::size_t>(c)], want) << what << " byte " << i;
                    }
                }
            }
        }
    }
}

// Any filter on any row, the first one included (where the row above
// counts as zeros), and image data split over several IDAT chunks.
TEST(PngReaderTest, GivesStbsPixelsForMixedFiltersAndSplitData)
{
    // PNG colour type 2 is RGB and 6 is RGBA, hence 3 or 4 bytes a pixel.
    for (std::uint8_t colour : {2, 6}) {
        const std::uint32_t channels = colour == 6 ? 4 : 3;
        for (std::uint32_t w : {1u, 2u, 7u, 40u}) {
            const std::uint32_t h = 11;
            // Image data as it is before compression: each row is one filter byte followed by w *
            // channels bytes of samples.
            Bytes raw = slidora_test::artBytes(h * (1 + w * channels), w + colour);
            // Overwrites each row's filter byte with a valid type, since the fill above may put
            // any value there. Eleven rows run through all five types at least twice, and the
            // first row gets 1, 2, 2 and 0 for the widths 1, 2, 7 and 40.
            for (std::uint32_t y = 0; y < h; ++y) raw[y * (1 + w * channels)] = static_cast<std::uint8_t>((y + w) % 5);
            for (std::size_t parts : {std::size_t{1}, std::size_t{3}}) {
                expectSameAsStb(pngWithRows(w, h, colour, raw, parts),
                                "colour " + std::to_string(colour) + ", width " + std::to_string(w) + ", " +
                                    std::to_string(parts) + " IDAT chunks");
            }
        }
    }
}

// Path of an image in the build tree. SLIDORA_BINARY_DIR names its root; when unset, the working
// directory stands in, as a std::string must not be built from a null pointer.
std::string builtSheet(const std::string& name)
{
    const char* binary = std::getenv("SLIDORA_BINARY_DIR");
    return std::string(binary != nullptr ? binary : ".") + "/assets/images/" + name;
}

// The sheets the title shows first take the quick way, to stb's pixels.
TEST(PngReaderTest, ReadsTheBuiltSheetsAsStbDoes)
{
    for (const char* name : {"main_gameimage.png", "title_gameimage.png"}) {
        std::ifstream file(builtSheet(name), std::ios::binary);
        ASSERT_TRUE(file) << builtSheet(name);
        // The extra parentheses round the first iterator keep this from being parsed as the
        // declaration of a function.
        const Bytes png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        expectSameAsStb(png, name);
    }
}

// A good 6 x 4 RGBA file's parts, to build broken ones from.
struct Parts {
    // With RGBA samples a row takes 1 + 6 * 4 = 25 bytes and the image 100; the expected messages
    // of the broken files depend on these numbers.
    static constexpr std::uint32_t w = 6, h = 4;
    Bytes raw = slidora_test::artBytes(h * (1 + w * 4), 9);
    Parts()
    {
        // Rows 0 to 3 get filter types 0 to 3, so the file is valid and uses a different filter on
        // each row.
        for (std::uint32_t y = 0; y < h; ++y) raw[y * (1 + w * 4)] = static_cast<std::uint8_t>(y % 5);
    }
    Bytes idat() const { return chunk("IDAT", slidora_test::zlib(raw)); }
    Bytes good() const { return pngOf({chunk("IHDR", header(w, h, 6)), idat(), chunk("IEND", {})}); }
};

// Grey, grey with alpha and files that are not PNG at all are stb_image's,
// without a word; so are a true-colour file with a colour key (tRNS) and
// one with image data past its last row (some writers leave it).
TEST(PngReaderTest, LeavesOtherKindsToStb)
{
    // Forty bytes are enough for every use below: 5 x 4 with two channels takes all 40, the grey
    // image 20 and the 3 x 2 BMP 18.
    const Bytes grey = slidora_test::artBytes(5 * 4 * 2, 3);
    Bytes keyed = slidora_test::stbPng(slidora_test::artBytes(4 * 4 * 3, 5), 4, 4, 3, 0);
    // For RGB a colour key is three 16-bit samples, so six zero bytes name black. The chunk has to
    // stand between IHDR and the first IDAT.
    const Bytes key = chunk("tRNS", {0, 0, 0, 0, 0, 0});
    keyed.insert(keyed.begin() + 33, key.begin(), key.end()); // after the signature and IHDR
    Bytes bmp;
    // The writer may hand over its output in several pieces, so the callback appends. It has no
    // captures, as it must convert to a plain function pointer, and reaches the buffer through the
    // context argument.
    stbi_write_bmp_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<const std::uint8_t*>(data);
            static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes, bytes + size);
        },
        &bmp, 3, 2, 3, grey.data());
    // In the last file the header says 3 rows, which need 3 * 25 = 75 bytes, while the data holds
    // 100: one row too many is left to stb_image, unlike one too few, which is a fault.
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"grey", slidora_test::stbPng(grey, 5, 4, 1, 0)},
        {"grey and alpha", slidora_test::stbPng(grey, 5, 4, 2, 4)},
        {"colour key", keyed},
        {"BMP", bmp},
        {"data past the last row", pngOf({chunk("IHDR", header(Parts::w, 3, 6)), Parts().idat(), chunk("IEND", {})})},
    };
    for (const auto& [what, bytes] : files) {
        const PngDecoder::Result quick = PngDecoder::decode(bytes.data(), bytes.size());
        EXPECT_FALSE(quick.image.has_value()) << what;
        EXPECT_TRUE(quick.otherKind) << what << ": " << quick.fault;
        const PngReader::Result read = PngReader::decode(bytes.data(), bytes.size());
        const PngReader::Result reference = PngReader::decodeWithStb(bytes.data(), bytes.size());
        ASSERT_TRUE(read.image.has_value()) << what << ": " << read.message;
        EXPECT_EQ(read.message, "") << what;
        EXPECT_TRUE(read.image->pixels == reference.image->pixels) << what;
    }
}

// Works on its own copy, so the caller's bytes stay whole. A size beyond the end would pad with
// zeros instead of cutting.
Bytes cut(Bytes bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

// Broken files: no pixels, and a message that says what is wrong.
TEST(PngReaderTest, BrokenFilesGiveNoPixelsAndSayWhy)
{
    const Parts p;
    const Bytes good = p.good();
    // IHDR takes 25 bytes (4 length, 4 type, 13 data, 4 CRC) after the 8-byte signature, and the
    // empty IEND takes 12.
    const std::size_t idatAt = 8 + 25, iendAt = good.size() - 12;
    Bytes badFilter = p.raw;
    // Byte 50 is the filter byte of row 2; the types end at 4.
    badFilter[2 * (1 + Parts::w * 4)] = 7;
    Bytes garbage = chunk("IDAT", slidora_test::artBytes(40, 1));
    struct Case {
        const char* what;
        Bytes file;
        const char* says;
    };
    // The sizes in the messages come from the 100 bytes in Parts: 7 x 4 needs 4 * 29 = 116 and 6 x
    // 5 needs 5 * 25 = 125. Ten bytes of IHDR are fewer than the 12 that length, type and CRC
    // take; 22 are enough to read the claimed length but 3 short of the whole chunk. A file of
    // 16384 x 8192 keeps both sides within the limit and exceeds the pixel count alone.
    const std::vector<Case> cases = {
        {"cut in the signature", cut(good, 5), "stb_image cannot read it"},
        {"cut in IHDR", cut(good, 8 + 10), "inside its header"},
        {"cut in IHDR's data", cut(good, 8 + 14 + 8), "the IHDR chunk claims 13 bytes, but the file ends"},
        {"cut in IDAT", cut(good, idatAt + 20), "the IDAT chunk claims"},
        {"cut before IEND", cut(good, iendAt), "before its IEND chunk"},
        {"cut in IEND", cut(good, iendAt + 6), "before its IEND chunk"},
        {"IHDR says wider", pngOf({chunk("IHDR", header(7, Parts::h, 6)), p.idat(), chunk("IEND", {})}),
         "holds 100 bytes where 7 x 4 pixels need 116"},
        {"IHDR says taller", pngOf({chunk("IHDR", header(Parts::w, 5, 6)), p.idat(), chunk("IEND", {})}),
         "holds 100 bytes where 6 x 5 pixels need 125"},
        {"IHDR of 12 bytes", pngOf({chunk("IHDR", cut(header(6, 4, 6), 12)), p.idat(), chunk("IEND", {})}),
         "the IHDR chunk is 12 bytes long"},
        {"zero wide", pngOf({chunk("IHDR", header(0, 4, 6)), p.idat(), chunk("IEND", {})}), "0 x 4 pixels"},
        {"huge", pngOf({chunk("IHDR", header(40000, 40000, 6)), p.idat(), chunk("IEND", {})}),
         "40000 x 40000 pixels; at most 16384 on a side"},
        {"too many pixels", pngOf({chunk("IHDR", header(16384, 8192, 6)), p.idat(), chunk("IEND", {})}),
         "at most 16384 on a side and 64 megapixels"},
        {"zlib garbage", pngOf({chunk("IHDR", header(Parts::w, Parts::h, 6)), garbage, chunk("IEND", {})}),
         "not a valid zlib stream"},
        {"filter type 7", pngWithRows(Parts::w, Parts::h, 6, badFilter), "row 2 has filter type 7"},
        {"no IDAT", pngOf({chunk("IHDR", header(Parts::w, Parts::h, 6)), chunk("IEND", {})}), "no IDAT chunk"},
        {"IDAT first", pngOf({p.idat(), chunk("IHDR", header(Parts::w, Parts::h, 6)), chunk("IEND", {})}),
         "the first chunk is IDAT, not IHDR"},
        {"two IHDR", pngOf({chunk("IHDR", header(6, 4, 6)), chunk("IHDR", header(6, 4, 6)), p.idat(), chunk("IEND", {})}),
         "a second IHDR chunk"},
        {"empty", {}, "stb_image cannot read it"},
    };
    for (const Case& c : cases) {
        const PngReader::Result read = PngReader::decode(c.file.data(), c.file.size());
        EXPECT_FALSE(read.image.has_value()) << c.what;
        EXPECT_NE(read.message.find(c.says), std::string::npos) << c.what << ": " << read.message;
    }
}

// A damaged chunk (its CRC does not match) around sound image data is
// read all the same (as stb_image, which checks no CRC, did), with a
// warning naming the file.
TEST(PngReaderTest, ADamagedChunkIsReadAllTheSameWithAWarning)
{
    Bytes png = Parts().good();
    // Index 29 is the first CRC byte, after the signature, length and type, and 13 data bytes.
    // Flipping one bit guarantees a mismatch and leaves the header's values alone.
    png[8 + 8 + 13] ^= 1; // IHDR's CRC
    slidora_test::TempDir dir;
    const std::string path = dir.write("damaged.png", std::string(png.begin(), png.end()));
    slidora_test::LogCapture log;
    const std::optional<engine::RgbaImage> image = PngReader::readFile(path);
    ASSERT_TRUE(image.has_value()) << log.text();
    EXPECT_EQ(image->width, 6);
    EXPECT_TRUE(log.has(engine::LogPriority::Warn, {path, "IHDR chunk's CRC does not match", "read all the same"}))
        << log.text();
    // Just one line at warning level or above: the damage is reported once, and not as an error
    // too.
    EXPECT_EQ(log.countAtLeast(engine::LogPriority::Warn), 1u) << log.text();
}

// A file that cannot be read: nothing, and one error line naming it.
TEST(PngReaderTest, AFileThatCannotBeReadIsOneErrorLine)
{
    slidora_test::TempDir dir;
    // Fifty bytes keep the signature, IHDR and the first 17 bytes of the IDAT chunk, so its length
    // can be read but its data is incomplete.
    const Bytes broken = cut(Parts().good(), 50);
    const std::string path = dir.write("broken.png", std::string(broken.begin(), broken.end()));
    const struct {
        std::string path;
        const char* says;
    } cases[] = {{path, "the IDAT chunk claims"}, {dir.path("nowhere.png"), "cannot be opened"}};
    for (const auto& c : cases) {
        slidora_test::LogCapture log;
        EXPECT_FALSE(PngReader::readFile(c.path).has_value()) << c.path;
        EXPECT_TRUE(log.hasError({"PngReader: cannot read \"" + c.path + "\"", c.says})) << log.text();
        EXPECT_EQ(log.countAtLeast(engine::LogPriority::Warn), 1u) << log.text();
    }
}

} // namespace
