#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/MixerAudioBackend.h"
#include "tests/engine_base/LogCapture.h"
#include "tests/engine_base/TempDir.h"

namespace engine {
namespace {

// Sets an environment variable for one case and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A tenth of a second of 16-bit mono sound at 22050 Hz.
std::string wavBytes()
{
    const std::uint32_t samples = 2205;
    std::string wav;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF); };
    wav += "RIFF";
    u32(36 + samples * 2);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);     // PCM
    u16(1);     // mono
    u32(22050); // rate
    u32(44100); // bytes per second
    u16(2);
    u16(16);
    wav += "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50) * 400));
    return wav;
}

// The real mixer, run on SDL's disk driver (it writes the mix to a file), so
// the SDL2_mixer path is exercised without a sound card.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    slidora_test::TempDir dir;
    ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv output{"SDL_DISKAUDIOFILE", dir.path("mix.raw")};
    std::string wav = dir.write("beep.wav", wavBytes());
};

// The reason goes to the caller, which says it once in its own words;
// nothing is logged here.
TEST_F(MixerAudioBackendTest, DiskDriverCountsAsNoDeviceForTheGame)
{
    slidora_test::LogCapture log;
    std::string why;
    EXPECT_EQ(MixerAudioBackend::open(MixerAudioBackend::Drivers::AudibleOnly, &why), nullptr);
    EXPECT_NE(why.find("\"disk\""), std::string::npos) << why;
    EXPECT_TRUE(log.text().empty()) << log.text();
}

TEST_F(MixerAudioBackendTest, PlaysStopsAndLoadsThroughSdlMixer)
{
    auto mixer = MixerAudioBackend::open(MixerAudioBackend::Drivers::Any);
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(mixer->preload(wav));
    const unsigned first = mixer->play("beep.wav", wav, {});
    const unsigned second = mixer->play("beep.wav", wav, {true, 1.f, -1.f, 0.5f});
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    mixer->stop(second);
    mixer->pauseAll();
    mixer->resumeAll();
    mixer->stopAll();

    dir.write("bad.wav", "RIFF but nothing else");
    slidora_test::LogCapture log;
    EXPECT_EQ(mixer->play("bad.wav", dir.path("bad.wav"), {}), 0u);
    EXPECT_TRUE(log.hasError({"bad.wav"})) << log.text();
    EXPECT_FALSE(mixer->preload(dir.path("bad.wav")));

    ASSERT_TRUE(mixer->playMusic(wav, true));
    EXPECT_TRUE(mixer->isMusicPlaying());
    mixer->pauseMusic();
    EXPECT_FALSE(mixer->isMusicPlaying());
    mixer->resumeMusic();
    EXPECT_TRUE(mixer->isMusicPlaying());
    mixer->stopMusic(false);
    EXPECT_FALSE(mixer->isMusicPlaying());
    EXPECT_TRUE(mixer->playMusic(wav, false)) << "the kept track plays again";
    mixer->stopMusic(true);
    mixer->unload(wav);
    EXPECT_EQ(mixer->play("beep.wav", wav, {}), 3u) << "an unloaded effect loads again when played";
}

} // namespace
} // namespace engine
