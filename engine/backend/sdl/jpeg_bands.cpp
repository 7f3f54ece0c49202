/*
 * Drives libjpeg in steps: start() reads the header and makes the surface, each rows() call writes
 * some scanlines into it, and take() moves it out once finished. The decoder's state lives on the
 * heap between calls. libjpeg errors come back by longjmp to the running call, which marks the
 * decoding failed; done() is then true and take() gives an empty picture.
 */
#include "engine/backend/sdl/jpeg_bands.hpp"

#include <SDL.h>

#include <csetjmp>
#include <cstdio>
// jpeglib.h expects size_t and FILE declared first.
#include <jpeglib.h>

namespace engine::sdl {

namespace {

// libjpeg reports a broken file by calling error_exit, which must not
// return: it jumps back to the call that was decoding.
struct ErrorJump {
    // Must stay first: errorExit() casts libjpeg's pointer to this member back to the whole
    // struct.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void errorExit(j_common_ptr info) {
    auto* e = reinterpret_cast<ErrorJump*>(info->err);
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    SDL_SetError("JPEG: %s", text);
    std::longjmp(e->jump, 1);
}

void quietly(j_common_ptr, int) {}

}  // namespace

// `info` points at `error` inside the same object, so a State must not be moved or copied once
// started.
struct JpegBands::State {
    jpeg_decompress_struct info{};
    ErrorJump error{};
    bool created = false, started = false, failed = false, finished = false;
    SurfacePtr surface;
};

JpegBands::JpegBands(std::string bytes) : bytes_(std::move(bytes)), state_(std::make_unique<State>()) {}

JpegBands::~JpegBands() {
    // A decoder that start() never created has nothing to destroy.
    if (state_->created) jpeg_destroy_decompress(&state_->info);
}

bool JpegBands::isJpeg(const std::string& bytes) {
    return bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
           static_cast<unsigned char>(bytes[1]) == 0xd8 && static_cast<unsigned char>(bytes[2]) == 0xff;
}

bool JpegBands::start() {
    State& s = *state_;
    // One start per object: a second call fails the decoding for good.
    if (s.created || !isJpeg(bytes_)) {
        if (!s.created) SDL_SetError("not a JPEG file");
        s.failed = true;
        return false;
    }
    s.info.err = jpeg_std_error(&s.error.pub);
    s.error.pub.error_exit = errorExit;
    s.error.pub.emit_message = quietly;  // warnings (a damaged but readable file) are not errors
    // Returns 0 when set, and 1 when errorExit() jumps here; it must come before the first libjpeg
    // call that can fail.
    if (setjmp(s.error.jump)) {
        s.failed = true;
        return false;
    }
    jpeg_create_decompress(&s.info);
    s.created = true;
    // libjpeg reads from bytes_ without copying it, so the string must stay unchanged until
    // decoding ends.
    jpeg_mem_src(&s.info, reinterpret_cast<const unsigned char*>(bytes_.data()),
                 static_cast<unsigned long>(bytes_.size()));
    jpeg_read_header(&s.info, TRUE);
    // Blue, green, red, alpha in memory: ARGB8888 on a little-endian host,
    // which every target of the game is; no second pass converts it.
    s.info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&s.info);
    s.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(s.info.output_width),
                                                   static_cast<int>(s.info.output_height), 32,
                                                   SDL_PIXELFORMAT_ARGB8888));
    if (!s.surface) {
        s.failed = true;
        return false;
    }
    s.started = true;
    return true;
}

bool JpegBands::rows(int count) {
    State& s = *state_;
    if (!s.started || s.failed) return false;
    // Set again on each call, because the jump point start() made died when start() returned.
    if (setjmp(s.error.jump)) {
        s.failed = true;
        return false;
    }
    auto* pixels = static_cast<unsigned char*>(s.surface->pixels);
    // libjpeg advances output_scanline itself: a picture 70 rows high, in bands of 32, takes 32,
    // 32 and 6.
    for (int i = 0; i < count && s.info.output_scanline < s.info.output_height; ++i) {
        JSAMPROW row = pixels + static_cast<std::ptrdiff_t>(s.info.output_scanline) * s.surface->pitch;
        jpeg_read_scanlines(&s.info, &row, 1);
    }
    if (s.info.output_scanline >= s.info.output_height && !s.finished) {
        // Set first, so a later call does not finish twice; an error in finishing still sets
        // `failed`, which take() checks.
        s.finished = true;
        jpeg_finish_decompress(&s.info);
    }
    return true;
}

bool JpegBands::done() const { return state_->failed || state_->finished; }

DecodedImage JpegBands::take() {
    DecodedImage d;
    if (!state_->finished || state_->failed) return d;
    // The surface moves out, so a second take() has none to give.
    d.surface = std::move(state_->surface);
    d.opaque = true;
    return d;
}

}  // namespace engine::sdl
