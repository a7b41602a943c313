#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// One effect the silent backend was asked to play.
struct PlayedEffect {
    std::string file; // the name the game passed ("SE_Enter.wav")
    std::string path; // where the search paths found it
    EffectParams params;
    unsigned handle = 0;
};

// Plays nothing but answers like a device would: handles count up from 1,
// music has a playing/paused state, and the latest requests are recorded so
// that tests can check what the game asked for. The record keeps the last
// kPlayedKept effects, so a run of any length keeps a flat footprint.
class SilentAudioBackend final : public AudioBackend {
public:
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
    bool isMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }

    static constexpr std::size_t kPlayedKept = 256;

    // The last kPlayedKept effects, oldest first.
    const std::deque<PlayedEffect>& played() const { return played_; }
    // Every effect played since the last clearRecord(), kept or not.
    std::size_t playedCount() const { return playedCount_; }
    const std::vector<std::string>& preloaded() const { return preloaded_; }
    void clearRecord();

    bool effectsPaused() const { return effectsPaused_; }
    int stopAllCount() const { return stopAllCount_; }
    int musicStopCount() const { return musicStopCount_; }
    int musicPauseCount() const { return musicPauseCount_; }
    // Whether the last music stop asked for its data to be released.
    bool musicReleased() const { return musicReleased_; }
    const std::string& musicPath() const { return musicPath_; }

private:
    std::deque<PlayedEffect> played_;
    std::size_t playedCount_ = 0;
    std::vector<std::string> preloaded_;
    unsigned nextHandle_ = 1;
    bool effectsPaused_ = false;
    int stopAllCount_ = 0;
    std::string musicPath_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool musicReleased_ = false;
    int musicStopCount_ = 0;
    int musicPauseCount_ = 0;
};

} // namespace engine
