#include "engine/platform/FrameFit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

Size atLeastOne(float w, float h) { return Size(std::max(1.f, w), std::max(1.f, h)); }

// The shape scaled by `scale`, rounded down to whole pixels.
Size scaledDown(Size shape, float scale)
{
    return atLeastOne(std::floor(shape.width * scale), std::floor(shape.height * scale));
}

} // namespace

Size FrameFit::largestFrame(Size shape, Size area)
{
    if (shape.width <= 0.f || shape.height <= 0.f || area.width <= 0.f || area.height <= 0.f) return Size(1.f, 1.f);
    const long w = std::lround(shape.width);
    const long h = std::lround(shape.height);
    const long g = std::gcd(w, h);
    const long stepW = w / g, stepH = h / g;
    const long k = std::min(static_cast<long>(area.width) / stepW, static_cast<long>(area.height) / stepH);
    if (k >= 1) return Size(static_cast<float>(k * stepW), static_cast<float>(k * stepH));
    // No whole multiple fits (a shape of large coprime sides): as near as pixels allow.
    return scaledDown(shape, std::min(area.width / shape.width, area.height / shape.height));
}

Size FrameFit::windowFor(Size frame, Size area)
{
    if (frame.width <= area.width && frame.height <= area.height) return frame;
    if (area.width <= 0.f || area.height <= 0.f) return frame;
    return scaledDown(frame, std::min(area.width / frame.width, area.height / frame.height));
}

} // namespace engine
