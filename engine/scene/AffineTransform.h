#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty. Nodes only scale
// and translate, but the general form keeps composition and inversion simple.
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // The axis-aligned box around the mapped rectangle.
    Rect apply(const Rect& r) const
    {
        if (b == 0.f && c == 0.f) {
            // Scale and move only (every node's): two corners are enough.
            const float xa = a * r.minX() + tx, xb = a * r.maxX() + tx;
            const float ya = d * r.minY() + ty, yb = d * r.maxY() + ty;
            const float x0 = std::min(xa, xb), y0 = std::min(ya, yb);
            return Rect(x0, y0, std::max(xa, xb) - x0, std::max(ya, yb) - y0);
        }
        const Vec2 p0 = apply(Vec2(r.minX(), r.minY()));
        const Vec2 p1 = apply(Vec2(r.maxX(), r.minY()));
        const Vec2 p2 = apply(Vec2(r.minX(), r.maxY()));
        const Vec2 p3 = apply(Vec2(r.maxX(), r.maxY()));
        const float x0 = std::min(std::min(p0.x, p1.x), std::min(p2.x, p3.x));
        const float x1 = std::max(std::max(p0.x, p1.x), std::max(p2.x, p3.x));
        const float y0 = std::min(std::min(p0.y, p1.y), std::min(p2.y, p3.y));
        const float y1 = std::max(std::max(p0.y, p1.y), std::max(p2.y, p3.y));
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }

    // this ∘ inner: first `inner`, then this.
    constexpr AffineTransform operator*(const AffineTransform& inner) const
    {
        return {a * inner.a + c * inner.b,
                b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx,
                b * inner.tx + d * inner.ty + ty};
    }

    // The inverse; a degenerate map (a node scaled to 0) inverts to one that
    // sends everything to the origin instead of dividing by zero.
    AffineTransform inverted() const
    {
        const float det = a * d - b * c;
        if (det == 0.f) return {0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
        const float k = 1.f / det;
        return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
    }
};

} // namespace engine
