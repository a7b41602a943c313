/*
 * Checks the game's helpers for sound and for scaling against the window. The sound tests play
 * through the silent backend chosen by the fixture and then read its record of what it was asked
 * to do. The scaling tests set a window of a given size on the director and compare the rates that
 * the helpers work out from it.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "common/CommonFunction.h"
#include "common/Fonts.h"
#include "common/PrivateUserDefault.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "tests/game_catalogue/unit/CatalogueTestEnv.h"

namespace {

using CommonFunctionTest = CatalogueTest;

// What the silent backend was asked to do.
engine::SilentAudioBackend& audio()
{
    // Looked up on every call rather than kept, since the fixture resets the shared instances
    // after each test.
    engine::SilentAudioBackend* silent = engine::AudioEngine::getInstance()->silentBackend();
    // Throwing makes the test fail with a message instead of going on with a null pointer.
    if (!silent) throw std::runtime_error("the tests run on the silent audio backend");
    return *silent;
}

TEST_F(CommonFunctionTest, FontNames)
{
    EXPECT_STREQ(SYSTEM_FONT, "Arial");
    EXPECT_STREQ(NUMBER_FONT, "number_font.fnt");
}

TEST_F(CommonFunctionTest, AnEffectPlaysOnceAtFullGainWhileSoundIsOn)
{
    const unsigned handle = CommonFunction::myEffectPlayWithFile("SE_Enter.wav");
    // Zero is the answer when nothing was played, so a real effect must have another handle.
    EXPECT_NE(handle, 0u);
    // Has to be an ASSERT: front() on an empty list is undefined.
    ASSERT_EQ(audio().played().size(), 1u);
    const engine::PlayedEffect& played = audio().played().front();
    EXPECT_EQ(played.file, "SE_Enter.wav");
    EXPECT_EQ(played.handle, handle);
    EXPECT_FALSE(played.params.loop);
    EXPECT_FLOAT_EQ(played.params.pitch, 1.f);
    EXPECT_FLOAT_EQ(played.params.pan, 0.f);
    EXPECT_FLOAT_EQ(played.params.gain, 1.f);
}

TEST_F(CommonFunctionTest, TheSoundSettingIsReadAtEveryEffect)
{
    // Each step changes the stored setting, then plays one effect.
    struct Step {
        bool soundOn;
        bool plays;
    } steps[] = {{true, true}, {false, false}, {false, false}, {true, true}, {false, false}};
    // Runs through 1, 1, 1, 2, 2 over the five steps. Two steps with sound off in a row, then one
    // with it on, show that the setting is read afresh each time and not just once.
    std::size_t expectedPlayed = 0;
    for (const Step& step : steps) {
        PrivateUserDefault::setSound(step.soundOn);
        const unsigned handle = CommonFunction::myEffectPlayWithFile("SE_Success.wav");
        if (step.plays) ++expectedPlayed;
        EXPECT_EQ(handle != 0u, step.plays) << "sound " << step.soundOn;
        EXPECT_EQ(audio().played().size(), expectedPlayed);
    }
}

TEST_F(CommonFunctionTest, AMissingEffectPlaysNothing)
{
    EXPECT_EQ(CommonFunction::myEffectPlayWithFile("SE_None.wav"), 0u);
    // A null name is accepted and treated like a file that does not exist.
    EXPECT_EQ(CommonFunction::myEffectPlayWithFile(nullptr), 0u);
    EXPECT_TRUE(audio().played().empty());
}

TEST_F(CommonFunctionTest, MusicStopsWhateverTheSoundSetting)
{
    CommonFunction::stopBackPlayMusic();
    PrivateUserDefault::setSound(false);
    CommonFunction::stopBackPlayMusic();
    // Both calls count, the second one made with sound off, so stopping does not depend on the
    // setting.
    EXPECT_EQ(audio().musicStopCount(), 2);
    EXPECT_FALSE(audio().musicReleased()) << "the music's data stays loaded";
}

TEST_F(CommonFunctionTest, ScaleRatesOfTheWindow)
{
    // The values follow min(W / 640, H / 960) for a portrait window and min(W / 960, H / 640)
    // otherwise. For 320 x 427 that is min(0.5, 0.44479), so the height decides. The adjust rate
    // is twice the scale, 0.88958, and 20 times that gives 17.7917.
    struct Case {
        float width, height;
        float scale, adjust, twenty;
    } cases[] = {
        {320.f, 568.f, 0.5f, 1.0f, 20.f},             // tall phone: the width decides
        {320.f, 427.f, 0.44479f, 0.88958f, 17.7917f}, // short window: the height decides
        {320.f, 480.f, 0.5f, 1.0f, 20.f},             // the design size itself
        {640.f, 960.f, 1.0f, 2.0f, 40.f},             // the reference screen
        {480.f, 320.f, 0.5f, 1.0f, 20.f},             // landscape: 960 x 640 applies
        {600.f, 600.f, 0.625f, 1.25f, 25.f},          // square counts as landscape: W / 960
    };
    for (const Case& c : cases) {
        setWindowSize({c.width, c.height});
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        // The expected figures are rounded, as 427 / 960 = 0.4447916..., so they are compared with
        // a tolerance. The last one is wider because the rounding grows with the factor of 20.
        EXPECT_NEAR(CommonFunction::getScaleRate(), c.scale, 1e-4);
        EXPECT_NEAR(CommonFunction::getAdjustRate(), c.adjust, 1e-4);
        EXPECT_NEAR(CommonFunction::getValueOnScale(20.f), c.twenty, 1e-3);
    }
}

TEST_F(CommonFunctionTest, ValueOnScaleIsLinear)
{
    // Picks a window whose adjust rate is not 1; at 1 the value would come back unchanged and
    // these checks would show little.
    setWindowSize({320.f, 427.f});
    EXPECT_EQ(CommonFunction::getValueOnScale(0.f), 0.f);
    EXPECT_FLOAT_EQ(CommonFunction::getValueOnScale(-20.f), -CommonFunction::getValueOnScale(20.f));
    EXPECT_FLOAT_EQ(CommonFunction::getValueOnScale(40.f), 2.f * CommonFunction::getValueOnScale(20.f));
}

TEST_F(CommonFunctionTest, NothingIsCachedAcrossWindowChanges)
{
    setWindowSize({320.f, 568.f});
    EXPECT_FLOAT_EQ(CommonFunction::getScaleRate(), 0.5f);
    // A rate kept from the first window would still read 0.5 here.
    setWindowSize({640.f, 960.f});
    EXPECT_FLOAT_EQ(CommonFunction::getScaleRate(), 1.f);
}

} // namespace
