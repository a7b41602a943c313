/*
 * Checks the typed settings wrapper against the real settings file: key names, defaults, immediate
 * flushing and recovery from damaged data. Values are written through PrivateUserDefault and read
 * back either through it or straight from SettingsStore under the full key. Because the store is a
 * singleton with its contents in memory, reopenStore is what turns a read into proof that the file
 * holds the value. One test uses a forked child as the first writer.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "common/PrivateUserDefault.h"
#include "engine/storage/SettingsStore.h"
#include "tests/game_catalogue/unit/CatalogueTestEnv.h"

namespace {

class PrivateUserDefaultTest : public CatalogueTest {
protected:
    // Forgets the store in memory so the next read comes from the file, as
    // in a freshly started process.
    void reopenStore()
    {
        // Destroying the instance alone is not enough: the new one has to be given the test's path
        // again before anything is read.
        engine::SettingsStore::destroyInstance();
        engine::SettingsStore::getInstance()->setPath(settingsPath());
    }
};

TEST_F(PrivateUserDefaultTest, KeyNamesCarryTheGamePrefix)
{
    // Only %d is replaced, by the number given; with 3, "Odd_%s_%d" keeps its %s and ends in 3.
    struct Case {
        std::string got;
        const char* want;
    } cases[] = {
        {PrivateUserDefault::getKeyName("Sound"), "Slidora_Sound"},
        {PrivateUserDefault::getKeyName("UnlockedMode"), "Slidora_UnlockedMode"},
        {PrivateUserDefault::getKeyName("UnlockedStage_%d", 0), "Slidora_UnlockedStage_0"},
        {PrivateUserDefault::getKeyName("UnlockedStage_%d", 2), "Slidora_UnlockedStage_2"},
        {PrivateUserDefault::getKeyName("UnlockedStage_%d", 12), "Slidora_UnlockedStage_12"},
        // Any other '%' in a name stays text; it is never a printf format.
        {PrivateUserDefault::getKeyName("Odd_%s_%d", 3), "Slidora_Odd_%s_3"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(PrivateUserDefaultTest, FirstRunDefaults)
{
    // With nothing stored, sound is on, stage 1 is open in each mode and mode 0 is the highest one
    // unlocked.
    EXPECT_TRUE(PrivateUserDefault::getSound());
    for (int mode = 0; mode <= 2; ++mode) EXPECT_EQ(PrivateUserDefault::getUnlockedStage(mode), 1) << mode;
    EXPECT_EQ(PrivateUserDefault::getUnlockedMode(), 0);
    // Reading writes nothing.
    EXPECT_FALSE(engine::SettingsStore::getInstance()->hasKey("Slidora_Sound"));
}

TEST_F(PrivateUserDefaultTest, WritesAreFlushedAtOnceAsPlainTypedValues)
{
    PrivateUserDefault::setSound(false);
    PrivateUserDefault::setUnlockedStage(1, 7);
    PrivateUserDefault::setUnlockedMode(2);
    // No explicit flush comes before this, so a setter that only changed memory would lose its
    // value here.
    reopenStore();

    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    // The fallbacks passed here differ from the stored values, so a missing key cannot pass for a
    // correct read.
    EXPECT_FALSE(store->getBool("Slidora_Sound", true));
    EXPECT_EQ(store->getInt("Slidora_UnlockedStage_1", 0), 7);
    EXPECT_EQ(store->getInt("Slidora_UnlockedMode", 0), 2);
    EXPECT_FALSE(store->hasKey("Slidora_UnlockedStage_0"));
}

TEST_F(PrivateUserDefaultTest, ALowerStageOverwritesAHigherOne)
{
    // The setter stores what it is given and keeps no maximum; a caller that must not lose
    // progress has to compare first.
    PrivateUserDefault::setUnlockedStage(0, 9);
    PrivateUserDefault::setUnlockedStage(0, 4);
    EXPECT_EQ(PrivateUserDefault::getUnlockedStage(0), 4);
}

TEST_F(PrivateUserDefaultTest, ModesAreKeptApart)
{
    PrivateUserDefault::setUnlockedStage(0, 5);
    PrivateUserDefault::setUnlockedStage(2, 3);
    EXPECT_EQ(PrivateUserDefault::getUnlockedStage(0), 5);
    // Mode 1 was not written, so it still answers with the default.
    EXPECT_EQ(PrivateUserDefault::getUnlockedStage(1), 1);
    EXPECT_EQ(PrivateUserDefault::getUnlockedStage(2), 3);
    // An unknown mode is stored unchecked under its own key.
    PrivateUserDefault::setUnlockedStage(5, 8);
    EXPECT_EQ(engine::SettingsStore::getInstance()->getInt("Slidora_UnlockedStage_5", 0), 8);
}

TEST_F(PrivateUserDefaultTest, ASecondProcessReadsWhatTheFirstStored)
{
    // The child gets a copy of the parent's memory, so only the file can carry its values back.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The first process: a store of its own on the same file.
        engine::SettingsStore::destroyInstance();
        engine::SettingsStore::getInstance()->setPath(settingsPath());
        PrivateUserDefault::setSound(false);
        PrivateUserDefault::setUnlockedStage(0, 12);
        PrivateUserDefault::setUnlockedStage(1, 3);
        PrivateUserDefault::setUnlockedMode(1);
        // _exit skips exit handlers and the flushing of stdio buffers copied from the parent, and
        // keeps the child from running on into the rest of the test program.
        _exit(0);
    }
    int status = 0;
    // Waiting here makes sure the child has finished writing before the file is read; a crash or a
    // non-zero exit code stops the test.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The parent's store may have been filled before the fork, so it is dropped and read anew.
    reopenStore();
    EXPECT_FALSE(PrivateUserDefault::getSound());
    EXPECT_EQ(PrivateUserDefault::getUnlockedStage(0), 12);
    EXPECT_EQ(PrivateUserDefault::getUnlockedStage(1), 3);
    EXPECT_EQ(PrivateUserDefault::getUnlockedStage(2), 1);
    EXPECT_EQ(PrivateUserDefault::getUnlockedMode(), 1);
}

TEST_F(PrivateUserDefaultTest, ACorruptSettingsFileGivesTheDefaultsAndIsKeptAside)
{
    { std::ofstream(settingsPath()) << "<plist><dict><key>Slidora_Sound</key><fal"; }
    // The temporary stream above is closed at the end of its statement, so the cut-off text is on
    // disk before the store opens it.
    reopenStore();
    EXPECT_TRUE(PrivateUserDefault::getSound());
    EXPECT_EQ(PrivateUserDefault::getUnlockedStage(0), 1);
    EXPECT_EQ(PrivateUserDefault::getUnlockedMode(), 0);
    EXPECT_FALSE(logLinesWith("kept aside").empty());
    // The unreadable file is not lost, and progress can be stored again.
    namespace fs = std::filesystem;
    const fs::path settings(settingsPath());
    const std::string asidePrefix = settings.filename().string() + ".corrupt";
    int keptAside = 0;
    for (const auto& entry : fs::directory_iterator(settings.parent_path())) {
        // rfind with position 0 can match only at the start, so this keeps names that begin with
        // the prefix, whatever follows it.
        if (entry.path().filename().string().rfind(asidePrefix, 0) != 0) continue;
        ++keptAside;
        fs::remove(entry.path());
    }
    // Exactly one copy, although three getters have read from the store since it was reopened.
    EXPECT_EQ(keptAside, 1);
    PrivateUserDefault::setUnlockedMode(1);
    reopenStore();
    EXPECT_EQ(PrivateUserDefault::getUnlockedMode(), 1);
}

TEST_F(PrivateUserDefaultTest, AValueOfAnotherTypeReadsAsTheDefault)
{
    // The values are put in the store directly, past the typed setters, to get a wrong type under
    // each key.
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setString("Slidora_Sound", "off");
    store->setString("Slidora_UnlockedStage_0", "lots");
    store->setBool("Slidora_UnlockedMode", true);
    // Nothing is converted: the stored true does not become mode 1, and "off" does not turn the
    // sound off. The getters run while this table is built, so their log lines exist before the
    // loop looks for them.
    struct Case {
        int got, want;
        const char* key;
    } cases[] = {
        {PrivateUserDefault::getSound() ? 1 : 0, 1, "Slidora_Sound"},
        {PrivateUserDefault::getUnlockedStage(0), 1, "Slidora_UnlockedStage_0"},
        {PrivateUserDefault::getUnlockedMode(), 0, "Slidora_UnlockedMode"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.key;
        EXPECT_FALSE(logLinesWith(std::string("\"") + c.key + "\"").empty()) << c.key;
    }
}

TEST_F(PrivateUserDefaultTest, NothingIsCachedBetweenReads)
{
    // This first read matters: a wrapper that remembered its result would still answer true after
    // the store has changed.
    EXPECT_TRUE(PrivateUserDefault::getSound());
    // Another writer of the store (the title's toggle) is seen at once.
    engine::SettingsStore::getInstance()->setBool("Slidora_Sound", false);
    EXPECT_FALSE(PrivateUserDefault::getSound());
}

} // namespace
