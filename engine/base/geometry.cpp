/*
 * Arithmetic of 2D affine maps: building a rotation, chaining, inverting, and boxing a mapped
 * rectangle. Each function returns a new value and changes nothing.
 */
#include "engine/base/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::rotation(float degrees) {
    // Quarter turns are exact, so hit boxes of turned sprites have clean edges.
    const double turns = std::fmod(static_cast<double>(degrees), 360.0);
    // fmod keeps the sign of its input, so -90 arrives as -90 and becomes 270 here, which meets an
    // exact case below.
    const double norm = turns < 0 ? turns + 360.0 : turns;
    if (norm == 0.0) return {1, 0, 0, 1, 0, 0};
    if (norm == 90.0) return {0, -1, 1, 0, 0, 0};
    if (norm == 180.0) return {-1, 0, 0, -1, 0, 0};
    if (norm == 270.0) return {0, 1, -1, 0, 0, 0};
    const double rad = -static_cast<double>(degrees) * std::numbers::pi / 180.0;  // clockwise
    const float cs = static_cast<float>(std::cos(rad));
    const float sn = static_cast<float>(std::sin(rad));
    return {cs, sn, -sn, cs, 0, 0};
}

// Order matters: translation(5, 0) * scaling(2, 2) sends (1, 1) to (7, 2), the swapped product to
// (12, 2).
AffineTransform AffineTransform::operator*(const AffineTransform& f) const {
    return {a * f.a + c * f.b, b * f.a + d * f.b,        a * f.c + c * f.d,
            b * f.c + d * f.d, a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};  // a zero scale collapses everything to a point
    const float id = 1.0f / det;
    // The last two terms undo the offset after the linear part: scaling 2 with tx 10 gives tx -5.
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    // A turn can make any corner the extreme: a 10x20 box at the origin turned by 90 gives origin
    // (0, -10), size 20x10.
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                       apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

}  // namespace engine
