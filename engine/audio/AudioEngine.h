#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;
class SilentAudioBackend;

// How one effect is to be played. Pitch 1 is the recorded pitch, pan -1 left
// to +1 right, gain 0 silent to 1 full.
struct EffectParams {
    bool loop = false;
    float pitch = 1.f;
    float pan = 0.f;
    float gain = 1.f;
};

// The process's sound: short effects and one background music track. Files
// are named as the game names them and found through FileSystem's search
// paths. With a sound device SDL2_mixer plays them; without one (headless,
// CI, or asked for) a silent backend answers the same calls, still checks
// that the files exist and keeps a list of what it was asked to play.
class AudioEngine {
public:
    enum class Backend { Automatic, Mixer, Silent };

    static AudioEngine* getInstance();
    // Closes the device and frees every loaded sound.
    static void destroyInstance();

    // Chooses the backend before the first sound call. Automatic (the
    // default) tries the mixer and falls back to silent with one line, "no
    // sound device: playing silently", once for this engine; Mixer does the
    // same but logs the fallback, with its reason, as an error. The game's
    // own sound setting is not touched either way.
    void selectBackend(Backend backend);
    bool isSilent();

    // Loads an effect so that its first play has no delay. False (logged)
    // when the file is missing or cannot be decoded.
    bool preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // Starts an effect; the handle names that playing instance. 0 means
    // nothing was played (missing or bad file, no free channel), logged.
    unsigned playEffect(const std::string& file, const EffectParams& params = {});
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain);
    void stopEffect(unsigned handle);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    // Background music: one track at a time.
    bool playBackgroundMusic(const std::string& file, bool loop = true);
    // Stops the music; with releaseData the loaded track is freed too.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();

    // The silent backend when it is the one in use (tests ask it what was
    // played), else null.
    SilentAudioBackend* silentBackend();

    ~AudioEngine();

private:
    AudioEngine();
    AudioBackend& backend();

    Backend wanted_ = Backend::Automatic;
    bool toldSilent_ = false;
    std::unique_ptr<AudioBackend> backend_;
};

} // namespace engine
