/*
 * Runs the audio engine over its silent backend, which records what it is asked to play, preload,
 * pause and stop, so that the effects of a call can be read back without any sound. The fixture
 * writes two effect files, points the file system at them and then selects the backend; a test
 * calls audio() and looks at the result through silent(). Effect handles count up from 1 and 0
 * means failure. Teardown drops the engine's instances, so each test starts with an empty record
 * and with handles back at 1.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileSystem.h"
#include "engine/platform/Instances.h"
#include "tests/engine_base/LogCapture.h"
#include "tests/engine_base/TempDir.h"

namespace {

using engine::AudioEngine;
using engine::FileSystem;

// A sounds/ folder with two effects, found through the search paths the
// game sets; every single instance is reset afterwards.
class AudioEngineTest : public ::testing::Test {
protected:
    // The folder is listed as a search path, so tests can pass bare names such as "SE_Enter.wav"
    // and still expect the full path under sounds/ in the record.
    void SetUp() override
    {
        dir.write("sounds/SE_Enter.wav", "RIFF");
        dir.write("sounds/SE_Slide_On.wav", "RIFF");
        FileSystem::getInstance()->setRoot(dir.path());
        FileSystem::getInstance()->setSearchPaths({"data", "sounds"});
        audio()->selectBackend(AudioEngine::Backend::Silent);
    }
    // Runs before the fixture's members are destroyed, so the temporary folder still exists while
    // the instances go away.
    void TearDown() override { engine::destroyAllInstances(); }
    static AudioEngine* audio() { return AudioEngine::getInstance(); }
    // Asks the engine on each call, because selecting a backend can replace the object; a
    // reference kept across selectBackend() could dangle.
    static engine::SilentAudioBackend& silent()
    {
        engine::SilentAudioBackend* s = audio()->silentBackend();
        EXPECT_NE(s, nullptr);
        return *s;
    }

    slidora_test::TempDir dir;
};

TEST_F(AudioEngineTest, PlayedEffectsAreListedWithTheirParameters)
{
    // Passing only the name relies on the default parameters, which the checks below pin as no
    // loop, pitch 1, pan 0 and gain 1.
    const unsigned first = audio()->playEffect("SE_Enter.wav");
    const unsigned second = audio()->playEffect("SE_Slide_On.wav", true, 1.5f, -0.5f, 0.25f);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    const auto& played = silent().played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].file, "SE_Enter.wav");
    EXPECT_EQ(played[0].path, dir.path("sounds/SE_Enter.wav"));
    EXPECT_FALSE(played[0].params.loop);
    EXPECT_EQ(played[0].params.pitch, 1.f);
    EXPECT_EQ(played[0].params.pan, 0.f);
    EXPECT_EQ(played[0].params.gain, 1.f);
    EXPECT_EQ(played[1].file, "SE_Slide_On.wav");
    EXPECT_TRUE(played[1].params.loop);
    EXPECT_EQ(played[1].params.pitch, 1.5f);
    EXPECT_EQ(played[1].params.pan, -0.5f);
    EXPECT_EQ(played[1].params.gain, 0.25f);
    EXPECT_EQ(played[1].handle, second);
}

// However long the run, the record keeps only the latest effects.
TEST_F(AudioEngineTest, ThePlayedRecordKeepsTheLatestEffectsOnly)
{
    constexpr std::size_t kept = engine::SilentAudioBackend::kPlayedKept;
    // The total goes far past the limit and ends on an even index whatever the limit is: the last
    // i is kept * 40 + 2, so the last effect is SE_Enter.wav.
    constexpr std::size_t total = kept * 40 + 3;
    for (std::size_t i = 0; i < total; ++i) audio()->playEffect(i % 2 ? "SE_Slide_On.wav" : "SE_Enter.wav");
    const auto& played = silent().played();
    ASSERT_EQ(played.size(), kept);
    EXPECT_EQ(silent().playedCount(), total);
    // Handles are not reused when old entries drop out. Were the limit 10, total would be 403, and
    // the record would run from handle 394 to 403.
    EXPECT_EQ(played.front().handle, total - kept + 1);
    EXPECT_EQ(played.back().handle, total);
    EXPECT_EQ(played.back().file, "SE_Enter.wav");
    silent().clearRecord();
    EXPECT_TRUE(silent().played().empty());
    EXPECT_EQ(silent().playedCount(), 0u);
}

TEST_F(AudioEngineTest, MissingFileGivesHandleZeroAndALogLine)
{
    // The capture has to exist before the failing calls, or their warning would not be in it.
    slidora_test::LogCapture log;
    EXPECT_EQ(audio()->playEffect("SE_Missing.wav"), 0u);
    EXPECT_EQ(audio()->playEffect(""), 0u);
    EXPECT_FALSE(audio()->preloadEffect("SE_Missing.wav"));
    EXPECT_TRUE(silent().played().empty());
    EXPECT_TRUE(log.has(engine::LogPriority::Warn, {"SE_Missing.wav"})) << log.text();
    // Handles keep counting from where they were.
    EXPECT_EQ(audio()->playEffect("SE_Enter.wav"), 1u);
}

TEST_F(AudioEngineTest, PreloadChecksTheFileAndRemembersIt)
{
    EXPECT_TRUE(audio()->preloadEffect("SE_Enter.wav"));
    // Preloading a file twice succeeds both times but leaves one entry, so a single unload is
    // enough to forget it.
    EXPECT_TRUE(audio()->preloadEffect("SE_Enter.wav"));
    ASSERT_EQ(silent().preloaded().size(), 1u);
    EXPECT_EQ(silent().preloaded()[0], dir.path("sounds/SE_Enter.wav"));
    audio()->unloadEffect("SE_Enter.wav");
    EXPECT_TRUE(silent().preloaded().empty());
}

TEST_F(AudioEngineTest, PauseResumeAndStopAreAnswered)
{
    audio()->playEffect("SE_Enter.wav");
    audio()->pauseAllEffects();
    EXPECT_TRUE(silent().effectsPaused());
    audio()->resumeAllEffects();
    EXPECT_FALSE(silent().effectsPaused());
    audio()->stopAllEffects();
    EXPECT_EQ(silent().stopAllCount(), 1);
}

TEST_F(AudioEngineTest, BackgroundMusicStopKeepsOrReleasesItsData)
{
    // The music functions find files through the same search paths, so an effect file serves here
    // as the track.
    ASSERT_TRUE(audio()->playBackgroundMusic("SE_Enter.wav"));
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(silent().musicPauseCount(), 1);
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());

    // Passing false ends playback but keeps the track's path; passing true afterwards releases the
    // data even though nothing is playing, and counts as a second stop.
    audio()->stopBackgroundMusic(false);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_FALSE(silent().musicReleased());
    EXPECT_EQ(silent().musicPath(), dir.path("sounds/SE_Enter.wav"));
    audio()->stopBackgroundMusic(true);
    EXPECT_TRUE(silent().musicReleased());
    EXPECT_EQ(silent().musicStopCount(), 2);
    // Stopping with no music at all is answered too (the title's sound toggle).
    audio()->stopBackgroundMusic();
    EXPECT_EQ(silent().musicStopCount(), 3);
}

// The tests run with SDL_AUDIODRIVER=dummy: a driver that plays nothing
// counts as no device, and the automatic choice falls back to silence.
TEST_F(AudioEngineTest, AutomaticChoiceIsSilentWithoutARealDevice)
{
    // A precondition on the environment: ASSERT_STREQ accepts the null that getenv gives for an
    // unset variable and fails the test at once.
    ASSERT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
    slidora_test::LogCapture log;
    audio()->selectBackend(AudioEngine::Backend::Automatic);
    EXPECT_TRUE(audio()->isSilent());
    EXPECT_EQ(audio()->playEffect("SE_Enter.wav"), 1u);
    EXPECT_EQ(silent().played().size(), 1u);
    // One line, once: choosing again (a backend made anew) says nothing more.
    audio()->selectBackend(AudioEngine::Backend::Silent);
    // The silent choice in between makes this a new automatic selection, which would repeat the
    // message if the engine did not remember having given it.
    audio()->selectBackend(AudioEngine::Backend::Automatic);
    EXPECT_TRUE(audio()->isSilent());
    int told = 0;
    for (const auto& line : log.lines()) told += line.message == "no sound device: playing silently" ? 1 : 0;
    EXPECT_EQ(told, 1) << log.text();
}

} // namespace
