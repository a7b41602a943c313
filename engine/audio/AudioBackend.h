#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {

// What AudioEngine needs of a sound output. Files arrive already resolved:
// `file` is the game's name, `path` where the search paths found it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool preload(const std::string& path) = 0;
    virtual void unload(const std::string& path) = 0;
    // 0 when nothing was played.
    virtual unsigned play(const std::string& file, const std::string& path,
                          const EffectParams& params) = 0;
    virtual void stop(unsigned handle) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void stopAll() = 0;

    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
};

// The platform's sound output (SDL2_mixer on the desktop, Web Audio in the
// browser), or null when it has none a player could hear, with the reason in
// `why` (not logged: the audio engine says it once, in one line).
std::unique_ptr<AudioBackend> openDeviceAudio(std::string* why = nullptr);

} // namespace engine
