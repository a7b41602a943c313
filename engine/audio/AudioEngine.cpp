/*
 * Sends the game's sound calls to one backend, opened lazily: the first call that needs it opens
 * the device or falls back to silence. Calls that take a file name first turn it into a full path
 * through FileSystem and stop when that fails, so a missing file does not open the device. The
 * other calls go straight through backend(), which keeps its choice until selectBackend() drops
 * it.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
AudioEngine* g_instance = nullptr;

// The search paths' answer for an effect or track; "" (logged) when it is
// missing or its name is refused.
std::string resolve(const std::string& file)
{
    if (file.empty()) {
        ENGINE_LOG_ERROR("audio: empty sound file name");
        return {};
    }
    const FileSystem& files = *FileSystem::getInstance();
    // exists() is asked first because it logs nothing, which leaves one error line for a missing
    // file or a refused name.
    if (!files.exists(file)) {
        ENGINE_LOG_ERROR("audio: sound file \"%s\" not found in the search paths; nothing played",
                         file.c_str());
        return {};
    }
    return files.fullPathFor(file);
}
} // namespace

AudioEngine* AudioEngine::getInstance()
{
    if (g_instance == nullptr) g_instance = new AudioEngine();
    return g_instance;
}

// The next getInstance() starts afresh: Automatic backend, nothing opened, and the silence line
// may be logged again.
void AudioEngine::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

// Both are defined here, where AudioBackend is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
AudioEngine::AudioEngine() = default;
AudioEngine::~AudioEngine() = default;

void AudioEngine::selectBackend(Backend backend)
{
    // A change closes the open backend with its loaded sounds and running music; choosing the same
    // one again must not interrupt them.
    if (backend_ != nullptr && backend == wanted_) return;
    wanted_ = backend;
    backend_.reset(); // the next call opens the chosen one
}

AudioBackend& AudioEngine::backend()
{
    if (backend_ == nullptr) {
        std::string why;
        if (wanted_ != Backend::Silent) backend_ = openDeviceAudio(&why);
        if (backend_ == nullptr) {
            if (wanted_ == Backend::Mixer) {
                ENGINE_LOG_ERROR("audio: the mixer was asked for but cannot play (%s); using silence", why.c_str());
            } else if (wanted_ == Backend::Automatic && !toldSilent_) {
                // A machine without sound is normal (a desktop without a card,
                // CI): one plain line, and the game goes on as it would.
                logWrite(LogPriority::Info, "audio", "no sound device: playing silently");
                toldSilent_ = true;
            }
            backend_ = std::make_unique<SilentAudioBackend>();
        }
    }
    return *backend_;
}

bool AudioEngine::isSilent() { return silentBackend() != nullptr; }

SilentAudioBackend* AudioEngine::silentBackend()
{
    // Goes through backend(), so merely asking opens the device when none is open yet.
    return dynamic_cast<SilentAudioBackend*>(&backend());
}

bool AudioEngine::preloadEffect(const std::string& file)
{
    const std::string path = resolve(file);
    return !path.empty() && backend().preload(path);
}

void AudioEngine::unloadEffect(const std::string& file)
{
    // Not resolve(): unloading a missing file is no error and logs nothing.
    if (FileSystem::getInstance()->exists(file)) {
        backend().unload(FileSystem::getInstance()->fullPathFor(file));
    }
}

unsigned AudioEngine::playEffect(const std::string& file, const EffectParams& params)
{
    const std::string path = resolve(file);
    if (path.empty()) return 0;
    return backend().play(file, path, params);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain)
{
    // Filled by position, so the order must match EffectParams' fields; three are floats, and a
    // swap would compile unnoticed.
    return playEffect(file, EffectParams{loop, pitch, pan, gain});
}

void AudioEngine::stopEffect(unsigned handle) { backend().stop(handle); }
void AudioEngine::pauseAllEffects() { backend().pauseAll(); }
void AudioEngine::resumeAllEffects() { backend().resumeAll(); }
void AudioEngine::stopAllEffects() { backend().stopAll(); }

bool AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    const std::string path = resolve(file);
    return !path.empty() && backend().playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) { backend().stopMusic(releaseData); }
void AudioEngine::pauseBackgroundMusic() { backend().pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { backend().resumeMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() { return backend().isMusicPlaying(); }

} // namespace engine
