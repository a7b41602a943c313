/*
 * Checks the layout step on plain names and sizes, with no image files involved. One table lists
 * inputs with the exact sheet size expected, and its test also checks order, sizes and spacing of
 * the placements; the other lists inputs that must be refused, with part of the message.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "tools/sheetpack/SheetLayout.h"

namespace {

using sheetpack::FrameSize;
using sheetpack::LayoutOptions;
using sheetpack::SheetLayout;

// A power of two has a single bit set, so clearing the lowest one leaves zero: 64 & 63 is 0, while
// 96 & 95 is 64. Zero would pass that test as well, hence v > 0.
bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Test names from the case descriptions ("too big" -> "too_big").
std::string caseName(std::string text)
{
    for (char& ch : text) {
        // GoogleTest accepts only letters, digits and underscores in names. The cast matters
        // because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return text;
}

// Every frame keeps `padding` clear pixels to the sheet's edge and to every
// other frame (so filtering never mixes neighbours).
void expectSeparated(const SheetLayout& sheet, int padding)
{
    for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
        const auto& a = sheet.frames[i];
        EXPECT_GE(a.x, padding) << a.name;
        EXPECT_GE(a.y, padding) << a.name;
        EXPECT_LE(a.x + a.width + padding, sheet.width) << a.name;
        EXPECT_LE(a.y + a.height + padding, sheet.height) << a.name;
        // Starting at i + 1 visits each pair once; the test below is symmetric, so the other order
        // adds nothing.
        for (std::size_t j = i + 1; j < sheet.frames.size(); ++j) {
            const auto& b = sheet.frames[j];
            // A clear gap along one axis is enough. With padding 2, a frame 10 wide at x = 2 ends
            // at 12 and its right neighbour may start at 14: the padding is counted once between
            // two frames, not once for each.
            const bool apart = a.x + a.width + padding <= b.x || b.x + b.width + padding <= a.x ||
                               a.y + a.height + padding <= b.y || b.y + b.height + padding <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name << " are closer than the padding";
        }
    }
}

// One packing input with the exact sheet it must produce, so a result that is valid but larger
// than needed fails.
struct PackCase {
    const char* what;
    std::vector<FrameSize> frames;
    int padding;
    int expectedWidth;
    int expectedHeight;
};

void PrintTo(const PackCase& c, std::ostream* os) { *os << c.what; }

class SheetLayoutPacks : public testing::TestWithParam<PackCase> {};

TEST_P(SheetLayoutPacks, PlacesEveryFrameApartOnTheSmallestSheet)
{
    const PackCase& c = GetParam();
    std::string error;
    auto sheet = sheetpack::layoutFrames(c.frames, LayoutOptions{c.padding, 2048}, error);
    ASSERT_TRUE(sheet.has_value()) << error;
    EXPECT_TRUE(isPowerOfTwo(sheet->width));
    EXPECT_TRUE(isPowerOfTwo(sheet->height));
    EXPECT_EQ(sheet->width, c.expectedWidth);
    EXPECT_EQ(sheet->height, c.expectedHeight);
    // Fatal, because the loop below indexes both lists with the same i.
    ASSERT_EQ(sheet->frames.size(), c.frames.size());
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        // Placements come back in input order with the sizes unchanged.
        EXPECT_EQ(sheet->frames[i].name, c.frames[i].name);
        EXPECT_EQ(sheet->frames[i].width, c.frames[i].width);
        EXPECT_EQ(sheet->frames[i].height, c.frames[i].height);
    }
    expectSeparated(*sheet, c.padding);
}

// Padding counts on both sides: 60 + 2 + 2 is exactly 64, while 61 gives 65 and needs 128. The
// background alone needs 404 x 604, hence 512 x 1024, and the cubes must find room in what is
// left.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetLayoutPacks,
    testing::Values(
        PackCase{"one frame", {{"a.png", 10, 10}}, 2, 16, 16},
        PackCase{"a frame exactly filling 64 with padding", {{"a.png", 60, 60}}, 2, 64, 64},
        PackCase{"one pixel too big for 64 goes to 128 wide",
                 {{"a.png", 61, 60}}, 2, 128, 64},
        PackCase{"five cubes and a background",
                 {{"bg.png", 400, 600}, {"c0.png", 86, 86}, {"c1.png", 86, 86},
                  {"c2.png", 86, 86}, {"c3.png", 86, 86}, {"c4.png", 86, 86}},
                 2, 512, 1024},
        PackCase{"no padding packs edge to edge",
                 {{"a.png", 8, 16}, {"b.png", 8, 16}}, 0, 16, 16}),
    [](const auto& caseInfo) { return caseName(caseInfo.param.what); });

struct RefusalCase {
    const char* what;
    std::vector<FrameSize> frames;
    int maxSide;
    const char* errorPart;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class SheetLayoutRefuses : public testing::TestWithParam<RefusalCase> {};

TEST_P(SheetLayoutRefuses, SaysWhy)
{
    const RefusalCase& c = GetParam();
    std::string error;
    // Padding is 2 in all refusals, so on a side of 256 two frames of 100 take 206 pixels.
    auto sheet = sheetpack::layoutFrames(c.frames, LayoutOptions{2, c.maxSide}, error);
    EXPECT_FALSE(sheet.has_value());
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
}

// In the last case each frame would fit alone, but a 256 sheet holds two by two of them, and the
// fifth has no place.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetLayoutRefuses,
    testing::Values(
        RefusalCase{"empty", {}, 2048, "no frames"},
        RefusalCase{"zero width", {{"flat.png", 0, 10}}, 2048, "flat.png has no pixels"},
        RefusalCase{"duplicate", {{"a.png", 4, 4}, {"a.png", 5, 5}}, 2048, "a.png appears twice"},
        RefusalCase{"too big", {{"huge.png", 300, 300}}, 256, "do not fit on a sheet of 256"},
        RefusalCase{"too many", {{"a.png", 100, 100}, {"b.png", 100, 100}, {"c.png", 100, 100},
                                 {"d.png", 100, 100}, {"e.png", 100, 100}},
                    256, "do not fit"}),
    [](const auto& caseInfo) { return caseName(caseInfo.param.what); });

} // namespace
