#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Which of SDL's renderers a desktop window draws with, and why.
//
// Without a GPU, SDL's OpenGL renderer runs on a CPU emulation of OpenGL
// (Mesa's software rasteriser): a context that takes tens of milliseconds to
// make, texture uploads and a first draw that cost more again, allocations
// inside the driver on every frame, and the whole window redrawn each time.
// SDL's own software renderer does none of that, and lets the engine repaint
// only what changed. So by default (`Auto`) a window draws in software when
// the system shows no GPU render device, and with the GPU otherwise; the
// player may ask for either.
//
// The rule is a pure function (choose) over what the probe (findGpuDevice)
// saw, so that it is tested without the machine's devices.
struct RendererChoice {
    enum class Request { Auto, Gpu, Software };

    bool software = false;
    std::string reason; // for the log line: why this renderer

    // What `request` gives, `gpuDevice` being what findGpuDevice found: a
    // device's path, "" when the system has none, nothing when this system
    // cannot tell (then Auto keeps the GPU, as SDL would).
    static RendererChoice choose(Request request, const std::optional<std::string>& gpuDevice);

    // The first GPU render device this process may open. On Linux a DRM
    // render node (renderD*) in `folder`, readable and writable; "" when
    // there is none. Elsewhere nothing: the system has no such folder to ask.
    static std::optional<std::string> findGpuDevice(const std::string& folder = "/dev/dri");

    // "auto", "gpu" or "software" (the runner's --renderer).
    static std::optional<Request> parseRequest(std::string_view text);
    static const char* nameOf(Request request);
};

} // namespace engine
