#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Instances.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine_base/CaseName.h"
#include "tests/engine_base/LogCapture.h"
#include "tests/engine_base/TempDir.h"
#include "tests/engine_services/SettingsHelper.h"

namespace {

using engine::SettingsStore;
namespace fs = std::filesystem;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { store()->setPath(file); }
    void TearDown() override { engine::destroyAllInstances(); }

    static SettingsStore* store() { return SettingsStore::getInstance(); }
    // A fresh instance, as the next run of the game would have.
    SettingsStore* reopened()
    {
        SettingsStore::destroyInstance();
        store()->setPath(file);
        return store();
    }

    slidora_test::TempDir dir;
    std::string file = dir.path("data/slidora/settings.xml");
};

TEST_F(SettingsStoreTest, AbsentKeysGiveTheDefaults)
{
    EXPECT_TRUE(store()->getBool("Slidora_Sound", true));
    EXPECT_EQ(store()->getInt("Slidora_UnlockedStage_0", 1), 1);
    EXPECT_EQ(store()->getFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store()->getString("name", "none"), "none");
    EXPECT_FALSE(store()->hasKey("Slidora_Sound"));
    EXPECT_FALSE(fs::exists(file)) << "reading must not create the file";
}

TEST_F(SettingsStoreTest, FlushMakesTheFolderAndValuesKeepTheirTypes)
{
    slidora_test::writeReferenceSettings();
    ASSERT_TRUE(store()->flush());
    const std::string text = readFile(file);
    EXPECT_NE(text.find("<false"), std::string::npos) << text;
    EXPECT_NE(text.find("<integer>7</integer>"), std::string::npos) << text;
    EXPECT_NE(text.find("<real>"), std::string::npos) << text;
    EXPECT_EQ(slidora_test::referenceSettingsMismatch(), "");
    reopened();
    EXPECT_EQ(slidora_test::referenceSettingsMismatch(), "");
}

TEST_F(SettingsStoreTest, UnflushedWritesAreNotOnDisk)
{
    store()->setInt("Slidora_UnlockedMode", 2);
    EXPECT_EQ(reopened()->getInt("Slidora_UnlockedMode", 0), 0);
}

TEST_F(SettingsStoreTest, RemovedKeyReadsTheDefaultAfterReopening)
{
    store()->setBool("Slidora_Sound", false);
    store()->setInt("keep", 3);
    ASSERT_TRUE(store()->flush());
    reopened()->removeKey("Slidora_Sound");
    ASSERT_TRUE(store()->flush());
    EXPECT_TRUE(reopened()->getBool("Slidora_Sound", true));
    EXPECT_EQ(store()->getInt("keep", 0), 3);
}

TEST_F(SettingsStoreTest, AnotherTypeGivesTheDefaultWithALogLine)
{
    slidora_test::LogCapture log;
    store()->setString("Slidora_UnlockedMode", "two");
    store()->setInt("count", 4);
    store()->setFloat("half", 2.5f);
    EXPECT_EQ(store()->getInt("Slidora_UnlockedMode", 0), 0);
    EXPECT_TRUE(log.has(engine::LogPriority::Warn, {"Slidora_UnlockedMode", "string"})) << log.text();
    // Numbers read across int and float where nothing is lost.
    EXPECT_EQ(store()->getFloat("count", 0.f), 4.f);
    EXPECT_EQ(store()->getInt("half", 9), 9);
    EXPECT_FALSE(store()->getBool("count", false));
    EXPECT_EQ(store()->getString("Slidora_UnlockedMode"), "two") << "the stored value is kept";
}

TEST_F(SettingsStoreTest, DefaultPathFollowsXdgDataHome)
{
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/tmp/xdg-test/slidora/settings.xml");
    unsetenv("XDG_DATA_HOME");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (!home.empty()) {
        EXPECT_EQ(SettingsStore::defaultPath(), home + "/.local/share/slidora/settings.xml");
    }
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

// Values written by one process are read by the next one, both ways.
TEST_F(SettingsStoreTest, RoundTripAcrossProcesses)
{
    ASSERT_EQ(slidora_test::runSettingsHelper("write", file), 0);
    reopened();
    EXPECT_EQ(slidora_test::referenceSettingsMismatch(), "");

    const std::string other = dir.path("second/settings.xml");
    store()->setPath(other);
    slidora_test::writeReferenceSettings();
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(slidora_test::runSettingsHelper("check", other), 0);
    EXPECT_NE(slidora_test::runSettingsHelper("check", file + ".absent"), 0)
        << "the checker must be able to fail";
}

struct CorruptCase {
    const char* label;
    const char* content;
    friend void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.label; }
};

class CorruptSettingsTest : public SettingsStoreTest,
                            public ::testing::WithParamInterface<CorruptCase> {};

// A damaged file is reported, kept aside untouched, and the game starts from
// defaults; the next flush writes a fresh file beside the kept one.
TEST_P(CorruptSettingsTest, IsKeptAsideAndDefaultsUsed)
{
    dir.write("data/slidora/settings.xml", GetParam().content);
    dir.write("data/slidora/settings.xml.corrupt-1", "older damage");
    slidora_test::LogCapture log;
    EXPECT_EQ(store()->getInt("Slidora_UnlockedMode", 0), 0);
    EXPECT_TRUE(store()->getBool("Slidora_Sound", true));
    EXPECT_TRUE(log.hasError({file, "corrupt-2"})) << log.text();
    EXPECT_EQ(readFile(file + ".corrupt-2"), GetParam().content);
    EXPECT_EQ(readFile(file + ".corrupt-1"), "older damage");
    EXPECT_FALSE(fs::exists(file));

    store()->setInt("Slidora_UnlockedMode", 1);
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(reopened()->getInt("Slidora_UnlockedMode", 0), 1);
    EXPECT_EQ(readFile(file + ".corrupt-2"), GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CorruptSettingsTest,
    ::testing::Values(CorruptCase{"empty", ""},
                      CorruptCase{"cut_short", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>"},
                      CorruptCase{"not_xml", "\x89PNG\r\n garbage"},
                      CorruptCase{"array_root", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"}),
    slidora_test::LabelName());

// A writer that dies after writing its temporary file but before the rename
// leaves the old file whole: the next run reads the old values.
TEST_F(SettingsStoreTest, WriteInterruptedBeforeRenameKeepsTheOldFile)
{
    store()->setInt("Slidora_UnlockedStage_0", 5);
    ASSERT_TRUE(store()->flush());
    const std::string before = readFile(file);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        store()->setInt("Slidora_UnlockedStage_0", 9);
        store()->setBeforeRenameHook([](const std::string&) { _exit(0); });
        store()->flush();
        _exit(3); // not reached when the hook ran
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child did not stop at the rename";

    const std::string temp = file + ".tmp-" + std::to_string(child);
    ASSERT_TRUE(fs::exists(temp)) << "the new data had been written aside";
    EXPECT_NE(readFile(temp).find("<integer>9</integer>"), std::string::npos);
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(reopened()->getInt("Slidora_UnlockedStage_0", 1), 5);
}

TEST_F(SettingsStoreTest, UnwritableFolderFailsWithALogLineAndKeepsValues)
{
    // A plain file where the folder should be: nothing can be written there.
    dir.write("blocker", "not a folder");
    store()->setPath(dir.path("blocker/settings.xml"));
    store()->setInt("n", 1);
    slidora_test::LogCapture log;
    EXPECT_FALSE(store()->flush());
    EXPECT_TRUE(log.hasError({"blocker/settings.xml"})) << log.text();
    EXPECT_EQ(store()->getInt("n", 0), 1);
    EXPECT_EQ(readFile(dir.path("blocker")), "not a folder");
}

} // namespace
