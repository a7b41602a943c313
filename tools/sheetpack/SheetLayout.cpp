#include "tools/sheetpack/SheetLayout.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include <stb_rect_pack.h>

namespace sheetpack {

namespace {

bool validate(const std::vector<FrameSize>& frames, std::string& error)
{
    if (frames.empty()) {
        error = "no frames to pack";
        return false;
    }
    std::set<std::string> names;
    for (const FrameSize& f : frames) {
        if (f.width <= 0 || f.height <= 0) {
            error = "frame " + f.name + " has no pixels";
            return false;
        }
        if (!names.insert(f.name).second) {
            error = "frame name " + f.name + " appears twice";
            return false;
        }
    }
    return true;
}

// Candidate sheet sizes, smallest area first; among equal areas the squarer
// one first (GPUs and texture caches like square-ish textures).
std::vector<std::pair<int, int>> candidateSizes(int maxSide)
{
    std::vector<std::pair<int, int>> sizes;
    for (int w = 16; w <= maxSide; w *= 2) {
        for (int h = 16; h <= maxSide; h *= 2) {
            sizes.emplace_back(w, h);
        }
    }
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        const long areaA = static_cast<long>(a.first) * a.second;
        const long areaB = static_cast<long>(b.first) * b.second;
        if (areaA != areaB) {
            return areaA < areaB;
        }
        return std::abs(a.first - a.second) < std::abs(b.first - b.second);
    });
    return sizes;
}

// Tries one sheet size. Each rectangle is grown by the padding on its right
// and bottom and the packing area shrunk by it on the left and top, so every
// frame keeps `padding` clear pixels to each neighbour and to each edge.
std::optional<SheetLayout> tryPack(const std::vector<FrameSize>& frames, int width, int height,
                                   int padding)
{
    const int areaW = width - padding;
    const int areaH = height - padding;
    if (areaW <= 0 || areaH <= 0) {
        return std::nullopt;
    }
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(areaW));
    stbrp_context context;
    stbrp_init_target(&context, areaW, areaH, nodes.data(), areaW);

    std::vector<stbrp_rect> rects(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = frames[i].width + padding;
        rects[i].h = frames[i].height + padding;
    }
    if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) != 1) {
        return std::nullopt;
    }
    SheetLayout layout{width, height, {}};
    layout.frames.resize(frames.size());
    for (const stbrp_rect& r : rects) {
        const auto i = static_cast<std::size_t>(r.id);
        layout.frames[i] = {frames[i].name, r.x + padding, r.y + padding, frames[i].width,
                            frames[i].height};
    }
    return layout;
}

} // namespace

std::optional<SheetLayout> layoutFrames(const std::vector<FrameSize>& frames,
                                        const LayoutOptions& options, std::string& error)
{
    if (!validate(frames, error)) {
        return std::nullopt;
    }
    for (const auto& [w, h] : candidateSizes(options.maxSide)) {
        if (auto layout = tryPack(frames, w, h, options.padding)) {
            return layout;
        }
    }
    error = "frames do not fit on a sheet of " + std::to_string(options.maxSide) + " x " +
            std::to_string(options.maxSide) + " pixels";
    return std::nullopt;
}

} // namespace sheetpack
