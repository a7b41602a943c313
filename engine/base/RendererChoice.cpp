/*
 * Decides between GPU and software rendering and gives the reason as text. An explicit request
 * wins; Auto goes by the probe's answer, which has three forms: no value where the system is not
 * probed, an empty string where no usable device was found, and otherwise the device path.
 * choose() only reads that answer and touches no hardware itself.
 */
#include "engine/base/RendererChoice.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#define ENGINE_PROBES_DRM 1
#endif

namespace engine {

RendererChoice RendererChoice::choose(Request request, const std::optional<std::string>& gpuDevice)
{
    switch (request) {
    case Request::Gpu: return {false, "asked for the GPU"};
    case Request::Software: return {true, "asked for software"};
    case Request::Auto: break;
    }
    // No value and an empty string must stay apart: the first selects the GPU, the second
    // software.
    if (!gpuDevice) return {false, "auto: this system is taken to have a GPU"};
    if (gpuDevice->empty()) return {true, "auto: no GPU render device (/dev/dri/renderD*)"};
    return {false, "auto: GPU render device " + *gpuDevice};
}

std::optional<std::string> RendererChoice::findGpuDevice(const std::string& folder)
{
#ifdef ENGINE_PROBES_DRM
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> nodes;
    // A folder that cannot be opened sets `ec`, so the loop does not run and the result is the
    // empty string.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The name must begin with this prefix: "renderD128" is kept, "card0" is not.
        if (name.rfind("renderD", 0) == 0) nodes.push_back(it->path().string());
    }
    // The lowest-numbered node first, as the drivers list them.
    std::sort(nodes.begin(), nodes.end());
    for (const std::string& node : nodes) {
        // A node the process may not open (no "render" group) is no GPU for it.
        if (::access(node.c_str(), R_OK | W_OK) == 0) return node;
    }
    return std::string();
#else
    (void)folder;
    return std::nullopt;
#endif
}

std::optional<RendererChoice::Request> RendererChoice::parseRequest(std::string_view text)
{
    // Matching against nameOf keeps reading and printing in step; a new request has to be added to
    // this list too.
    for (Request r : {Request::Auto, Request::Gpu, Request::Software}) {
        if (text == nameOf(r)) return r;
    }
    return std::nullopt;
}

const char* RendererChoice::nameOf(Request request)
{
    switch (request) {
    case Request::Gpu: return "gpu";
    case Request::Software: return "software";
    case Request::Auto: break;
    }
    return "auto";
}

} // namespace engine
