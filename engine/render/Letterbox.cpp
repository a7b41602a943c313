#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::fit(Size frame, Size output)
{
    Letterbox box;
    box.frame = frame;
    box.output = output;
    if (frame.width <= 0.f || frame.height <= 0.f || output.width <= 0.f || output.height <= 0.f) {
        box.scale = 0.f;
        return box;
    }
    box.scale = std::min(output.width / frame.width, output.height / frame.height);
    // The edges are rounded, not the size, so the two bars differ by at most
    // one pixel and the frame never spills over the window.
    const float x0 = std::round((output.width - frame.width * box.scale) * 0.5f);
    const float y0 = std::round((output.height - frame.height * box.scale) * 0.5f);
    const float x1 = std::min(output.width, std::round(x0 + frame.width * box.scale));
    const float y1 = std::min(output.height, std::round(y0 + frame.height * box.scale));
    box.placed = Rect(x0, y0, x1 - x0, y1 - y0);
    return box;
}

bool Letterbox::fillsOutput() const
{
    return placed.minX() <= 0.f && placed.minY() <= 0.f && placed.maxX() >= output.width &&
           placed.maxY() >= output.height;
}

std::optional<Vec2> Letterbox::toFrame(Vec2 p) const
{
    // The far edges count as the frame's: a touch screen reports its last
    // column and row as 1.0 of the window.
    if (scale <= 0.f || p.x < placed.minX() || p.y < placed.minY() || p.x > placed.maxX() || p.y > placed.maxY()) {
        return std::nullopt;
    }
    return toFrameClamped(p);
}

Vec2 Letterbox::toFrameClamped(Vec2 p) const
{
    if (scale <= 0.f) return {};
    const Vec2 f((p.x - placed.minX()) / scale, (p.y - placed.minY()) / scale);
    return {std::clamp(f.x, 0.f, frame.width), std::clamp(f.y, 0.f, frame.height)};
}

Vec2 Letterbox::toOutput(Vec2 f) const { return {placed.minX() + f.x * scale, placed.minY() + f.y * scale}; }

} // namespace engine
