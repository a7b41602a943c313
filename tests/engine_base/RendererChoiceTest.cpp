// How a desktop window picks SDL's software or GPU renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/RendererChoice.h"
#include "tests/engine_base/TempDir.h"

namespace {

using engine::RendererChoice;
using Request = RendererChoice::Request;

TEST(RendererChoice, AutoDrawsInSoftwareOnlyWithoutAGpuAndARequestWins)
{
    struct Case {
        Request request;
        std::optional<std::string> gpu; // what the probe found
        bool software;
        const char* reason; // a part of the logged reason
    };
    const std::vector<Case> cases = {
        {Request::Auto, std::string(), true, "no GPU render device"},
        {Request::Auto, std::string("/dev/dri/renderD128"), false, "GPU render device /dev/dri/renderD128"},
        // A system the probe cannot read keeps SDL's usual choice.
        {Request::Auto, std::nullopt, false, "auto"},
        {Request::Software, std::string("/dev/dri/renderD128"), true, "asked for software"},
        {Request::Software, std::nullopt, true, "asked for software"},
        {Request::Gpu, std::string(), false, "asked for the GPU"},
        {Request::Gpu, std::nullopt, false, "asked for the GPU"},
    };
    for (const Case& c : cases) {
        const RendererChoice choice = RendererChoice::choose(c.request, c.gpu);
        const std::string what = std::string(RendererChoice::nameOf(c.request)) + " with " + c.gpu.value_or("(unknown)");
        EXPECT_EQ(choice.software, c.software) << what;
        EXPECT_NE(choice.reason.find(c.reason), std::string::npos) << what << ": " << choice.reason;
    }
}

TEST(RendererChoice, RequestsAreNamedAsOnTheCommandLine)
{
    for (Request r : {Request::Auto, Request::Gpu, Request::Software})
        EXPECT_EQ(RendererChoice::parseRequest(RendererChoice::nameOf(r)), r);
    for (const char* bad : {"", "GPU", "opengl", "soft", "software "})
        EXPECT_FALSE(RendererChoice::parseRequest(bad).has_value()) << '"' << bad << '"';
}

#if defined(__linux__) && !defined(__ANDROID__)
// The probe reads a folder laid out as /dev/dri is. (Run as root, the tests
// cannot make a node the process may not open, beyond one that is gone.)
TEST(RendererChoice, ProbeFindsTheFirstRenderNodeThatCanBeOpened)
{
    slidora_test::TempDir dri;
    EXPECT_EQ(RendererChoice::findGpuDevice(dri.path("missing")), std::string()) << "no folder: no GPU";
    EXPECT_EQ(RendererChoice::findGpuDevice(dri.path()), std::string()) << "an empty folder";
    dri.write("card0", "");
    dri.write("by-path/pci-0000:00:02.0-render", "");
    EXPECT_EQ(RendererChoice::findGpuDevice(dri.path()), std::string()) << "a display node alone renders nothing";
    std::filesystem::create_symlink(dri.path("gone"), dri.path("renderD128")); // a node that cannot be opened
    EXPECT_EQ(RendererChoice::findGpuDevice(dri.path()), std::string());
    dri.write("renderD130", "");
    dri.write("renderD129", "");
    EXPECT_EQ(RendererChoice::findGpuDevice(dri.path()), dri.path("renderD129"));
}
#endif

} // namespace
