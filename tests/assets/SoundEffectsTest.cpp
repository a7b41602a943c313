/*
 * Decodes each built sound effect with SDL and checks its rate, format, length, loudness and quiet
 * ends. The decoder turns the samples into floats, so the limits are fractions of full scale.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/assets/AssetRoot.h"

namespace {

// A decoded effect: mono or stereo 16-bit samples, normalised to [-1, 1].
struct Decoded {
    SDL_AudioSpec audio{};
    std::vector<float> samples; // interleaved
    double seconds = 0.0;
};

bool decode(const std::string& path, Decoded& out)
{
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &out.audio, &buffer, &length) == nullptr) {
        return false;
    }
    // Other formats still return true but leave samples empty and seconds at 0, so a caller must
    // check the format before using either.
    if (out.audio.format == AUDIO_S16LSB) {
        const std::size_t count = length / 2;
        out.samples.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            std::int16_t s = 0;
            // Copying the bytes avoids reading a 16-bit value through a pointer that may not be
            // aligned for it.
            std::memcpy(&s, buffer + i * 2, 2);
            out.samples[i] = static_cast<float>(s) / 32768.f;
        }
        // The count covers all channels: 88200 stereo samples at 44100 Hz last one second.
        out.seconds = static_cast<double>(count) / out.audio.channels / out.audio.freq;
    }
    SDL_FreeWAV(buffer);
    return true;
}

class SoundEffectTest : public testing::TestWithParam<const char*> {};

TEST_P(SoundEffectTest, DecodesAsShortCleanCdQualityAudio)
{
    Decoded sound;
    ASSERT_TRUE(decode(assets_test::assetPath("sounds", GetParam()), sound))
        << GetParam() << ": " << SDL_GetError() << " (is the assets target built?)";
    EXPECT_EQ(sound.audio.freq, 44100);
    ASSERT_EQ(sound.audio.format, AUDIO_S16LSB);
    EXPECT_GT(sound.seconds, 0.03);
    EXPECT_LT(sound.seconds, 1.0);

    float peak = 0.f;
    for (float s : sound.samples) {
        peak = std::max(peak, std::fabs(s));
    }
    // Audible, and at least 1 dB below full scale: never clipped.
    EXPECT_GT(peak, 0.25f);
    // 1 dB below full scale is 10 to the power -0.05, about 0.891.
    EXPECT_LT(peak, std::pow(10.f, -1.f / 20.f));
    // Starts and ends near silence, so it does not click.
    EXPECT_LT(std::fabs(sound.samples.front()), 0.05f);
    EXPECT_LT(std::fabs(sound.samples.back()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundEffectTest,
                         testing::Values("SE_Enter.wav", "SE_Slide_On.wav", "SE_Slide_Off.wav",
                                         "SE_Success.wav"),
                         [](const auto& caseInfo) {
                             std::string name = caseInfo.param;
                             // Cuts the extension, because a dot is not allowed in a test name.
                             return name.substr(0, name.find('.'));
                         });

} // namespace
