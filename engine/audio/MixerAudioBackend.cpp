/*
 * Plays effects and music through SDL2_mixer, whose functions are reached through the table in
 * mix_. open() starts SDL's audio, loads the library and opens the device, in that order, and
 * builds the object only when all three succeed. Effects are loaded once into chunks_ and played
 * on numbered channels, while channelHandles_ ties a channel to the handle last given out for it;
 * music is one separate track.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/MixerLibrary.h"
#include "engine/base/Log.h"
#include "engine/platform/QuietStderr.h"

namespace engine {

namespace {
// Effects that can sound at once: with all 16 busy, the next play() finds no channel and returns
// 0.
constexpr int kChannels = 16;

bool isSilentDriver(const char* driver)
{
    return driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0;
}

Uint8 panLevel(float towards)
{
    // towards: 1 for the side the sound leans to, falling to 0 at the far pan.
    return static_cast<Uint8>(std::clamp(towards, 0.f, 1.f) * 255.f);
}
} // namespace

std::unique_ptr<AudioBackend> openDeviceAudio(std::string* why)
{
    return MixerAudioBackend::open(MixerAudioBackend::Drivers::AudibleOnly, why);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(Drivers drivers, std::string* why)
{
    std::string reason;
    const MixerLibrary* mix = nullptr;
    {
        // The sound libraries report each device they cannot open on stderr
        // (ALSA alone writes nine lines); the engine's caller says it once.
        QuietStderr quiet;
        reason = openDevice(drivers, mix);
    }
    if (why) *why = reason;
    if (!reason.empty()) return nullptr;
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend(*mix));
    // Sized by what the mixer really granted, so the vector's indexes are the channel numbers.
    backend->channelHandles_.assign(static_cast<std::size_t>(mix->Mix_AllocateChannels(kChannels)), 0);
    return backend;
}

// SDL counts subsystem starts, so each failure after the first step must quit the one made here.
std::string MixerAudioBackend::openDevice(Drivers drivers, const MixerLibrary*& mix)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("SDL audio cannot start: ") + SDL_GetError();
    const char* driver = SDL_GetCurrentAudioDriver();
    if (drivers == Drivers::AudibleOnly && isSilentDriver(driver)) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::string("SDL's audio driver \"") + (driver ? driver : "none") + "\" plays nothing";
    }
    // Only now, with a device to play on, is the mixer loaded.
    std::string missing;
    mix = MixerLibrary::load(missing);
    if (!mix) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return missing;
    }
    if (mix->Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied before the quit, which could overwrite SDL's error text.
        std::string error = std::string("cannot open the sound device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    return "";
}

MixerAudioBackend::~MixerAudioBackend()
{
    // Channels stop first because they read the chunks freed next; the device closes after the
    // music is freed, and SDL's audio goes last.
    mix_->Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) {
        mix_->Mix_FreeChunk(chunk);
    }
    freeMusic();
    mix_->Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& path)
{
    if (auto it = chunks_.find(path); it != chunks_.end()) {
        return it->second;
    }
    // A failed load is not remembered, so the next request for the path tries, and logs, again.
    Mix_Chunk* chunk = mix_->Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        ENGINE_LOG_ERROR("audio: cannot load \"%s\": %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    chunks_.emplace(path, chunk);
    return chunk;
}

bool MixerAudioBackend::preload(const std::string& path) { return chunkFor(path) != nullptr; }

void MixerAudioBackend::unload(const std::string& path)
{
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    // A chunk must not be freed while a channel still reads it.
    for (int ch = 0; ch < static_cast<int>(channelHandles_.size()); ++ch) {
        if (mix_->Mix_GetChunk(ch) == it->second) mix_->Mix_HaltChannel(ch);
    }
    mix_->Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

unsigned MixerAudioBackend::play(const std::string& file, const std::string& path,
                                 const EffectParams& params)
{
    Mix_Chunk* chunk = chunkFor(path);
    if (chunk == nullptr) return 0;
    // The first -1 picks a free channel; the last argument counts repeats, so 0 plays once and -1
    // loops without end.
    const int channel = mix_->Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelHandles_.size())) {
        ENGINE_LOG_WARN("audio: no free channel for \"%s\": %s", file.c_str(), SDL_GetError());
        return 0;
    }
    // SDL_mixer has no pitch control; effects play at their recorded pitch.
    mix_->Mix_Volume(channel, static_cast<int>(std::clamp(params.gain, 0.f, 1.f) * MIX_MAX_VOLUME));
    // Each side stays full until the sound leans away from it: pan 0 gives 255 and 255, pan 0.5
    // gives 127 left and 255 right, pan 1 gives 0 and 255.
    mix_->Mix_SetPanning(channel, panLevel(1.f - params.pan), panLevel(1.f + params.pan));
    const unsigned handle = nextHandle_++;
    // Overwrites the handle of the effect that had this channel before. If effect 1 ended and
    // effect 17 took its channel, stop(1) matches nothing and 17 plays on.
    channelHandles_[static_cast<std::size_t>(channel)] = handle;
    return handle;
}

void MixerAudioBackend::stop(unsigned handle)
{
    for (std::size_t ch = 0; ch < channelHandles_.size(); ++ch) {
        // 0 marks a channel without a handle, so stop(0) must not match those.
        if (channelHandles_[ch] == handle && handle != 0) {
            mix_->Mix_HaltChannel(static_cast<int>(ch));
            channelHandles_[ch] = 0;
        }
    }
}

void MixerAudioBackend::pauseAll() { mix_->Mix_Pause(-1); }

void MixerAudioBackend::resumeAll() { mix_->Mix_Resume(-1); }

void MixerAudioBackend::stopAll()
{
    mix_->Mix_HaltChannel(-1);
    std::fill(channelHandles_.begin(), channelHandles_.end(), 0u);
}

bool MixerAudioBackend::playMusic(const std::string& path, bool loop)
{
    // The track already loaded is played again without reading the file; another path frees the
    // old track first, even if the new one then fails to load.
    if (music_ == nullptr || musicPath_ != path) {
        freeMusic();
        music_ = mix_->Mix_LoadMUS(path.c_str());
        if (music_ == nullptr) {
            ENGINE_LOG_ERROR("audio: cannot load music \"%s\": %s", path.c_str(), SDL_GetError());
            return false;
        }
        musicPath_ = path;
    }
    // The count here is of plays, not of repeats as in play(): 1 is once through, -1 is for ever.
    if (mix_->Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        ENGINE_LOG_ERROR("audio: cannot play music \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

void MixerAudioBackend::stopMusic(bool releaseData)
{
    mix_->Mix_HaltMusic();
    if (releaseData) freeMusic();
}

void MixerAudioBackend::pauseMusic() { mix_->Mix_PauseMusic(); }

void MixerAudioBackend::resumeMusic() { mix_->Mix_ResumeMusic(); }

bool MixerAudioBackend::isMusicPlaying() const
{
    // A paused track still counts as playing for the mixer, so the pause is asked for separately.
    return mix_->Mix_PlayingMusic() != 0 && mix_->Mix_PausedMusic() == 0;
}

void MixerAudioBackend::freeMusic()
{
    if (music_ != nullptr) {
        mix_->Mix_HaltMusic();
        mix_->Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    musicPath_.clear();
}

} // namespace engine
