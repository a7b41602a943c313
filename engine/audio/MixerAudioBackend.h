#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

struct MixerLibrary;

// Sound through SDL2_mixer (loaded when the device opens, see MixerLibrary). open() fails (and the engine falls back to the
// silent backend) when there is no device, or only SDL's dummy or disk
// driver, which play nothing a player could hear.
class MixerAudioBackend final : public AudioBackend {
public:
    enum class Drivers { AudibleOnly, Any };
    // Null when no device can be opened, with the reason in `why`; nothing
    // is logged (the caller says it once) and the sound libraries' own
    // complaints are kept off stderr. Tests ask for Any to run the mixer on
    // SDL's disk driver.
    static std::unique_ptr<MixerAudioBackend> open(Drivers drivers = Drivers::AudibleOnly,
                                                   std::string* why = nullptr);
    ~MixerAudioBackend() override;

    bool preload(const std::string& path) override;
    void unload(const std::string& path) override;
    unsigned play(const std::string& file, const std::string& path,
                  const EffectParams& params) override;
    void stop(unsigned handle) override;
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

private:
    explicit MixerAudioBackend(const MixerLibrary& mix) : mix_(&mix) {}
    // Starts SDL's audio and the mixer (`mix`, loaded then); "" or why not.
    static std::string openDevice(Drivers drivers, const MixerLibrary*& mix);
    Mix_Chunk* chunkFor(const std::string& path);
    void freeMusic();

    const MixerLibrary* mix_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<unsigned> channelHandles_; // handle now playing on each channel
    unsigned nextHandle_ = 1;
    _Mix_Music* music_ = nullptr;
    std::string musicPath_;
};

} // namespace engine
