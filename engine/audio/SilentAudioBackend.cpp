/*
 * Stands in for a device by keeping state and counters instead of making sound; the header's
 * getters read them back. No time passes here, so music stays "playing" until it is paused or
 * stopped, whether or not it was to loop.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

bool SilentAudioBackend::preload(const std::string& path)
{
    if (std::find(preloaded_.begin(), preloaded_.end(), path) == preloaded_.end()) {
        preloaded_.push_back(path);
    }
    return true;
}

void SilentAudioBackend::unload(const std::string& path)
{
    std::erase(preloaded_, path);
}

unsigned SilentAudioBackend::play(const std::string& file, const std::string& path,
                                  const EffectParams& params)
{
    const unsigned handle = nextHandle_++;
    // Dropping the oldest before adding keeps at most 256: after 300 plays the record holds plays
    // 45 to 300 while playedCount_ says 300.
    if (played_.size() == kPlayedKept) played_.pop_front();
    played_.push_back(PlayedEffect{file, path, params, handle});
    ++playedCount_;
    // Headless runs show in their log what would have been heard.
    logPrint(LogPriority::Debug, "audio", "silent: played %s", file.c_str());
    return handle;
}

void SilentAudioBackend::stop(unsigned) {}

void SilentAudioBackend::pauseAll() { effectsPaused_ = true; }

void SilentAudioBackend::resumeAll() { effectsPaused_ = false; }

void SilentAudioBackend::stopAll()
{
    ++stopAllCount_;
    effectsPaused_ = false;
}

bool SilentAudioBackend::playMusic(const std::string& path, bool)
{
    musicPath_ = path;
    musicPlaying_ = true;
    musicPaused_ = false;
    musicReleased_ = false;
    return true;
}

void SilentAudioBackend::stopMusic(bool releaseData)
{
    ++musicStopCount_;
    musicPlaying_ = false;
    musicPaused_ = false;
    musicReleased_ = releaseData;
    if (releaseData) {
        musicPath_.clear();
    }
}

void SilentAudioBackend::pauseMusic()
{
    ++musicPauseCount_;
    // The call is counted either way, but only playing music becomes paused.
    if (musicPlaying_) {
        musicPaused_ = true;
    }
}

void SilentAudioBackend::resumeMusic() { musicPaused_ = false; }

// Handles keep counting and the music and pause states stay, so handles given out before and after
// a clear do not collide.
void SilentAudioBackend::clearRecord()
{
    played_.clear();
    playedCount_ = 0;
    preloaded_.clear();
    stopAllCount_ = 0;
    musicStopCount_ = 0;
    musicPauseCount_ = 0;
}

} // namespace engine
