/*
 * Plays music and effects through SDL_mixer, and does nothing audible until the device is open.
 * Opening is tried once: music requested earlier is kept by name and started then, while an
 * earlier effect returns 0. Volumes are stored clamped whether or not the device is open and
 * applied when it opens. Music holds one loaded file at a time, whereas decoded effects stay
 * cached by name until end() frees them and closes the device.
 */
#include "engine/backend/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/platform/assets.hpp"
#include "engine/platform/log.hpp"

namespace engine::sdl {

namespace {

// Effects that can sound at once; with all 16 channels busy, a 17th is dropped.
constexpr int kChannels = 16;

// Maps 0..1 to the mixer's 0..128, rounded and clamped: 0.3 gives 38, and 1.5 gives 128.
int mixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// ALSA prints its own lines for every device it tries and cannot open (a
// machine without a sound card: eight of them); the game says it once.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    // RTLD_NOLOAD yields a handle only if the library is already in the process; otherwise the
    // next line loads it.
    void* lib = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!lib) lib = ::dlopen("libasound.so.2", RTLD_NOW);
    if (!lib) return;  // no ALSA here: nothing to silence
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(lib, "snd_lib_error_set_handler"))) set(quietAlsa);
    // Kept loaded: SDL uses the same library, whose handler must stay set.
}
#else
void silenceAlsa() {}
#endif

void warnSilent(Log& log, const char* why) {
    log.write("warning", std::string("no sound device, the game plays without sound (") + why + ")");
}

}  // namespace

SdlAudio::SdlAudio(Assets& assets, Log& log, bool openNow) : assets_(assets), log_(log) {
    if (openNow) open();
}

void SdlAudio::open() {
    if (tried_) return;
    tried_ = true;
    // Must come before SDL's audio start, which is when ALSA tries its devices and prints.
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warnSilent(log_, SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        warnSilent(log_, Mix_GetError());
        // Undoes the steps above in reverse; tried_ stays true, so later calls do not try again.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    // Channel -1 means every allocated channel, so this has to follow the allocation.
    Mix_Volume(-1, mixerVolume(effectsVolume_));
    if (!musicFile_.empty()) {
        const std::string file = std::exchange(musicFile_, std::string());
        // Needs open_ already true: with tried_ set and open_ false, the call would return without
        // playing.
        playBackgroundMusic(file, musicLoops_);
    }
}

SdlAudio::~SdlAudio() { end(); }

// Safe to repeat, as the destructor does after an explicit call: open_ is false the second time.
// Playback halts before its data is freed, and the data goes before the mixer closes.
void SdlAudio::end() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (!open_) {
        if (!tried_) {  // heard once the device opens
            musicFile_ = file;
            musicLoops_ = loop;
        }
        return;
    }
    // The same file is not loaded again, only restarted. After a failed load music_ is null, so
    // the next request tries the file again.
    if (file != musicFile_ || !music_) {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        musicFile_ = file;
        if (!assets_.exists(file)) {
            assets_.reportMissing("missing sound", file);
            return;
        }
        music_ = Mix_LoadMUS(assets_.path(file).c_str());
        if (!music_) {
            assets_.reportMissing("unreadable sound", file + " (" + Mix_GetError() + ")");
            return;
        }
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    // For music the count is the number of plays: 1 is once, -1 is forever.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) log_.errorf("music %s: %s", file.c_str(), Mix_GetError());
}

void SdlAudio::stopBackgroundMusic() {
    if (open_)
        Mix_HaltMusic();
    else
        musicFile_.clear();  // nothing to start when the device opens
}

void SdlAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_Volume(-1, mixerVolume(effectsVolume_));
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    std::string why;
    if (!assets_.exists(file)) {
        assets_.reportMissing("missing sound", file);
    } else if (!assets_.usable(file, Assets::kMaxFileBytes, why)) {
        assets_.reportMissing("unreadable sound", file + " (" + why + ")");  // read whole: a size limit
    } else if (!(c = Mix_LoadWAV(assets_.path(file).c_str()))) {
        assets_.reportMissing("unreadable sound", file + " (" + Mix_GetError() + ")");
    }
    // Failures are stored as null too, so a bad file is looked up and reported once.
    chunks_.emplace(file, c);
    return c;
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    (void)pitch;  // the mixer cannot change pitch; the game only uses 1.0
    if (!open_) return 0;
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    // For effects the count is extra repeats, so 0 plays once.
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy: the effect is dropped
    // A channel keeps the volume of its last effect, so it is set on each play: effects volume 0.5
    // with gain 0.5 gives 32 of 128.
    Mix_Volume(channel, mixerVolume(effectsVolume_ * gain));
    // Pan -1 (left) .. 1 (right); at 0 both sides play at full strength.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 128, right 255.
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    // Shifted by one because channel 0 is valid and 0 means nothing was played.
    return static_cast<unsigned>(channel) + 1;
}

}  // namespace engine::sdl
