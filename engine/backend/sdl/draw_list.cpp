/*
 * Decides whether two recorded frames, or two single commands, would look the same. Whole lists
 * compare strictly, by position in the list and in the quad pool. sameDrawing compares one command
 * from each list and follows its quads to wherever they sit.
 */
#include "engine/backend/sdl/draw_list.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

bool sameTransform(const AffineTransform& x, const AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool sameColour(SDL_Color x, SDL_Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }

bool sameQuad(const ParticleQuad& p, const ParticleQuad& q) {
    for (int k = 0; k < 4; ++k)
        if (!(p.corners[k] == q.corners[k])) return false;
    return p.colour == q.colour;
}

}  // namespace

// Clamping first keeps the cast in range, and rounding takes 0.5 to 128 and 1.7 to 255.
std::uint8_t colourByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color toSdlColour(Color4F c) { return {colourByte(c.r), colourByte(c.g), colourByte(c.b), colourByte(c.a)}; }

bool DrawCommand::operator==(const DrawCommand& o) const {
    return kind == o.kind && resource == o.resource && font == o.font && fontSize == o.fontSize &&
           sameTransform(world, o.world) && size == o.size && sameColour(colour, o.colour) && rect == o.rect &&
           additive == o.additive && firstQuad == o.firstQuad && quadCount == o.quadCount;
}

bool DrawList::operator==(const DrawList& o) const {
    // Equal pool sizes are checked first so that the loop can index both.
    if (commands != o.commands || quads.size() != o.quads.size()) return false;
    for (std::size_t i = 0; i < quads.size(); ++i)
        if (!sameQuad(quads[i], o.quads[i])) return false;
    return true;
}

bool DrawList::sameDrawing(const DrawList& fa, std::size_t ia, const DrawList& fb, std::size_t ib) {
    // Both lists must be measured and both indices in range, since copyAt is read without a check.
    const DrawCommand& a = fa.commands[ia];
    const DrawCommand& b = fb.commands[ib];
    // Repainted whole, a sprite switching to or from its scaled copy leaves no seam.
    const SDL_Rect& ca = fa.copyAt[ia];
    const SDL_Rect& cb = fb.copyAt[ib];
    if (ca.x != cb.x || ca.y != cb.y || ca.w != cb.w || ca.h != cb.h) return false;
    // Unlike operator==, this leaves out firstQuad; equal quadCount is what lets the loop below
    // walk both runs together.
    if (!(a.kind == b.kind && a.resource == b.resource && a.font == b.font && a.fontSize == b.fontSize &&
          sameTransform(a.world, b.world) && a.size == b.size && sameColour(a.colour, b.colour) && a.rect == b.rect &&
          a.additive == b.additive && a.quadCount == b.quadCount))
        return false;
    // An earlier system changing its count moves where the quads sit in the
    // pool, not what they draw.
    for (std::uint32_t i = 0; i < a.quadCount; ++i)
        if (!sameQuad(fa.quads[a.firstQuad + i], fb.quads[b.firstQuad + i])) return false;
    return true;
}

}  // namespace engine::sdl
