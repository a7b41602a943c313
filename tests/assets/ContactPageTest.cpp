// The contact pages as the `contact-sheets` target draws them: the page's
// points must cover the whole headless frame, from its top-left corner.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <stb_image.h>

#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/platform/HeadlessHost.h"
#include "tests/assets/AssetRoot.h"
#include "tests/engine_base/TempDir.h"
#include "tools/contactsheet/ContactLayout.h"
#include "tools/contactsheet/ContactSheetApplication.h"
#include "tools/contactsheet/NumberPageApplication.h"
#include "tools/sheetpack/SheetPlist.h"

namespace {

struct Rgb {
    int r, g, b;
};

// A page and the frame size it was laid out for; the test opens a host of exactly this size.
struct Page {
    int width = 0, height = 0;
    std::unique_ptr<engine::Application> app;
};

// `make` is a function, so the page is built inside the running test, after the asset root is set,
// and not while the cases are being registered.
struct PageCase {
    const char* name;
    std::function<Page()> make;
    Rgb topLeft; // what the page shows at its top-left corner
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

Page sheetPage(const std::string& plist)
{
    std::string error;
    const auto description = sheetpack::readSheetPlist(assets_test::assetPath("images", plist), error);
    // EXPECT and not ASSERT, because an ASSERT can only return from a void function. The empty
    // Page returned below has a null app, which stops the test there.
    EXPECT_TRUE(description.has_value()) << error;
    if (!description) return {};
    const auto layout = contactsheet::layoutContactPage(description->layout.frames, contactsheet::ContactStyle{});
    return {layout.width, layout.height, std::make_unique<contactsheet::ContactSheetApplication>(plist, layout)};
}

Page numberPage()
{
    return {contactsheet::NumberPageApplication::kPageWidth, contactsheet::NumberPageApplication::kPageHeight,
            std::make_unique<contactsheet::NumberPageApplication>()};
}

class ContactPageTest : public testing::TestWithParam<PageCase> {};

// Reads one pixel of a PNG; false when the file cannot be read.
bool pixelAt(const std::string& png, int x, int y, int& width, int& height, Rgb& out)
{
    int channels = 0;
    // The last argument asks for three channels whatever the file holds, hence the factor 3 in the
    // offset below.
    unsigned char* data = stbi_load(png.c_str(), &width, &height, &channels, 3);
    if (data == nullptr) return false;
    // Rows run from the top. In a picture 100 wide, pixel (2, 2) starts at byte 3 * (2 * 100 + 2)
    // = 606.
    const unsigned char* p = data + 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                         static_cast<std::size_t>(x));
    out = {p[0], p[1], p[2]};
    stbi_image_free(data);
    return true;
}

} // namespace

TEST_P(ContactPageTest, CoversTheWholeFrame)
{
    slidora_test::TempDir dir;
    const std::string out = dir.path("page.png");
    engine::FileSystem::getInstance()->setRoot(assets_test::assetRoot());
    engine::AudioEngine::getInstance()->selectBackend(engine::AudioEngine::Backend::Silent);
    Page page = GetParam().make();
    ASSERT_NE(page.app, nullptr);
    {
        // The block ends the host's life before page.app is reset, so the application outlives the
        // host that runs it.
        engine::HeadlessHost host({static_cast<float>(page.width), static_cast<float>(page.height)});
        ASSERT_TRUE(host.start());
        host.frames(1);
        ASSERT_TRUE(host.screenshot(out));
        host.quit();
    }
    page.app.reset();

    int w = 0, h = 0;
    Rgb corner{};
    // Two pixels in from the corner. With the tolerance of 24 a red of 96 passes from 72 to 120,
    // so black fails for both pages.
    ASSERT_TRUE(pixelAt(out, 2, 2, w, h, corner));
    EXPECT_EQ(w, page.width);
    EXPECT_EQ(h, page.height);
    // A page laid out for another frame leaves an uncleared (black) band at the top.
    EXPECT_NEAR(corner.r, GetParam().topLeft.r, 24) << "top-left " << corner.r << "," << corner.g << "," << corner.b;
    EXPECT_NEAR(corner.g, GetParam().topLeft.g, 24);
    EXPECT_NEAR(corner.b, GetParam().topLeft.b, 24);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ContactPageTest,
    testing::Values(PageCase{"TitleSheet", [] { return sheetPage("title_gameimage.plist"); }, {246, 247, 250}},
                    PageCase{"NumberFont", numberPage, {96, 197, 242}}),
    [](const auto& tp) { return std::string(tp.param.name); });
