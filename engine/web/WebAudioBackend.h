#pragma once

#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound through the page's Web Audio. Files are decoded by the browser
// (decodeAudioData) as they are preloaded; a browser starts sound only after
// the player has touched the page, so the page's first pointer-down makes the
// playing context and everything asked to play before then stays silent.
// Effects take their pitch (playback rate), pan and gain; music is one
// looping track on the same path. The JavaScript side lives in
// WebAudioBackend.cpp (EM_JS) and keeps a count of what it started, which the
// browser tests read.
class WebAudioBackend final : public AudioBackend {
public:
    // Null when the browser has no Web Audio, with the reason in `why`
    // (the audio engine logs it).
    static std::unique_ptr<WebAudioBackend> open(std::string* why = nullptr);
    ~WebAudioBackend() override;

    bool preload(const std::string& path) override;
    void unload(const std::string& path) override;
    unsigned play(const std::string& file, const std::string& path, const EffectParams& params) override;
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
    WebAudioBackend() = default;

    unsigned nextHandle_ = 1;
    std::string musicPath_;
    bool musicPaused_ = false;
};

} // namespace engine
