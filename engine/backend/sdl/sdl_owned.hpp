#pragma once
// Owning handles for the SDL objects the renderer keeps: each frees its
// object with SDL's own call when it goes.
//
//   SurfacePtr s(IMG_Load(path));      // freed at the end of the scope
//   TexturePtr t(SDL_CreateTextureFromSurface(r, s.get()));
//
// A texture must go before the SDL_Renderer that made it, a font before
// TTF_Quit; the owners' member order sees to that.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace engine::sdl {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TextureDestroy {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct FontClose {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDestroy>;
using FontPtr = std::unique_ptr<TTF_Font, FontClose>;

}  // namespace engine::sdl
