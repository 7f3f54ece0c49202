#pragma once
// DrawList: one frame of the desktop renderer as a list of draw commands, in
// drawing order, recorded before anything is painted so that a frame can be
// compared with the one on screen.
//
//   DrawList now;  now.commands.push_back(command);   // while the tree is visited
//   if (now == shown) return;                         // nothing changed: no paint
//   DrawList::sameDrawing(shown, i, now, j);          // one command, wherever it sits
//
// Positions are the engine's y-up screen pixels under each command's world
// transform; what a command covers in window pixels (bounds, y-down) is
// filled in by Painter::measure before the frame is painted.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.hpp"
#include "engine/scene/particle_system.hpp"

namespace engine::sdl {

enum class DrawKind : std::uint8_t { Sprite, Label, Particles, Fill, Text };

struct DrawCommand {
    DrawKind kind = DrawKind::Fill;
    std::string resource;  ///< image name, or the text of a label or caption
    std::string font;      ///< label font name
    float fontSize = 0;    ///< points
    AffineTransform world;
    Size size;  ///< content size (sprites, labels)
    SDL_Color colour{255, 255, 255, 255};
    Rect rect;  ///< fill: screen rectangle, y-up; empty fills the screen
    bool additive = false;
    std::uint32_t firstQuad = 0, quadCount = 0;  ///< particles, into the frame's pool
    bool operator==(const DrawCommand&) const;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    std::vector<ParticleQuad> quads;
    /// Per command, the window pixels it can touch (y-down), set when measured.
    std::vector<SDL_Rect> bounds;
    /// Per command: a stretched or turned copy, which the software renderer
    /// samples differently when a clip cuts it, so it is repainted whole or
    /// not at all.
    std::vector<bool> wholeOnly;
    /// Per sprite drawn through a copy scaled once: where, 1:1 (y-down); else empty.
    std::vector<SDL_Rect> copyAt;

    /// The same commands with the same particles (measurements aside).
    bool operator==(const DrawList&) const;
    /// True when bounds, wholeOnly and copyAt describe every command.
    bool measured() const {
        return bounds.size() == commands.size() && wholeOnly.size() == commands.size() &&
               copyAt.size() == commands.size();
    }
    void clear() {
        commands.clear();
        quads.clear();
        bounds.clear();
        wholeOnly.clear();
        copyAt.clear();
    }
    /// Same drawing, wherever the commands sit in their lists (both measured):
    /// particles compare by their quads, and a sprite that now goes through
    /// its copy scaled once (or no longer does) counts as changed.
    static bool sameDrawing(const DrawList& a, std::size_t ia, const DrawList& b, std::size_t ib);
};

/// A colour component or opacity 0..1 as a byte, clamped.
std::uint8_t colourByte(float v);
/// Colour components 0..1 as bytes, clamped.
SDL_Color toSdlColour(Color4F c);

}  // namespace engine::sdl
