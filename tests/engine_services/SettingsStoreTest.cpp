#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <random>
#include <sstream>
#include <vector>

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

    // Every file beside the settings file (temporary or kept-aside ones).
    std::vector<std::string> filesBeside() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path()))
            if (entry.path() != fs::path(file)) names.push_back(entry.path().filename().string());
        return names;
    }

    slidora_test::TempDir dir;
    std::string file = dir.path("data/slidora/settings.xml");
};

using Names = std::vector<std::string>;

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
// leaves the old file whole: the next run reads the old values and removes
// the temporary file.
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

    const std::string temp = file + ".tmp";
    ASSERT_TRUE(fs::exists(temp)) << "the new data had been written aside";
    EXPECT_NE(readFile(temp).find("<integer>9</integer>"), std::string::npos);
    EXPECT_EQ(readFile(file), before);
    slidora_test::LogCapture log;
    EXPECT_EQ(reopened()->getInt("Slidora_UnlockedStage_0", 1), 5);
    EXPECT_EQ(filesBeside(), Names{});
    EXPECT_TRUE(log.has(engine::LogPriority::Info, {"removed 1 temporary file", file})) << log.text();
}

// A writer killed at any moment of its flushes, again and again: every next
// start finds the last value the writer had flushed (or the one it was just
// finishing) and leaves no other file beside the settings.
TEST_F(SettingsStoreTest, KilledWritersLoseNoFlushedValueAndLeaveNothingBehind)
{
    constexpr int kRounds = 25;
    std::mt19937 random(15);
    int kept = 0; // the last value a writer reported flushed
    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        const int child = slidora_test::spawnSettingsHelper("count", file, fds[1]);
        ::close(fds[1]);
        ASSERT_GT(child, 0);
        FILE* reports = fdopen(fds[0], "r");
        // Let it flush a few values, then kill it somewhere in a later flush.
        const int wanted = std::uniform_int_distribution<int>(1, 4)(random);
        int reported = 0;
        while (reported < wanted && std::fscanf(reports, "%d", &kept) == 1) ++reported;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_EQ(reported, wanted) << "the writer stopped by itself in round " << round;
        // It may have flushed more before the kill landed: read its last word.
        while (std::fscanf(reports, "%d", &kept) == 1) {
        }
        std::fclose(reports);
        ASSERT_TRUE(WIFSIGNALED(status));

        slidora_test::LogCapture log;
        const int stored = reopened()->getInt(slidora_test::kCounterKey, 0);
        EXPECT_TRUE(stored == kept || stored == kept + 1) << "round " << round << ": stored " << stored
                                                          << ", last flushed " << kept;
        EXPECT_EQ(filesBeside(), Names{}) << "round " << round;
        EXPECT_EQ(log.countAtLeast(engine::LogPriority::Warn), 0u) << log.text();
        kept = stored;
    }
}

// Two processes flushing the same file at once never mix their writes.
TEST_F(SettingsStoreTest, WritersAtOnceTakeTurns)
{
    const int first = slidora_test::spawnSettingsHelper("race", file);
    const int second = slidora_test::spawnSettingsHelper("race", file);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    for (int child : {first, second}) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed to flush";
    }
    slidora_test::LogCapture log;
    EXPECT_EQ(reopened()->getInt(slidora_test::kCounterKey, 0), slidora_test::kRaceFlushes);
    EXPECT_EQ(log.countAtLeast(engine::LogPriority::Warn), 0u) << log.text();
    EXPECT_EQ(filesBeside(), Names{});
}

// Earlier versions named the temporary file after the writing process; the
// ones whose process is gone are removed, nothing else is touched.
TEST_F(SettingsStoreTest, TemporaryFilesOfEarlierVersionsGoWithTheirWriter)
{
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string folder = "data/slidora/";
    dir.write(folder + "settings.xml.tmp-" + std::to_string(gone), "left by a killed writer");
    const Names kept = {"other.xml.tmp-" + std::to_string(gone), "settings.xml.tmp-" + std::to_string(getpid()),
                        "settings.xml.tmp-notes"};
    for (const std::string& name : kept) dir.write(folder + name, "not ours to remove");

    EXPECT_TRUE(store()->getBool("Slidora_Sound", true));
    Names beside = filesBeside();
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, kept);
}

// Every string comes back byte for byte: line ends, blanks, markup, control
// characters and bytes that are not UTF-8, in values and in keys.
TEST_F(SettingsStoreTest, StringsComeBackExactlyAfterAFlush)
{
    const Names values = {"a\rb",      "line\r\n",    "\r",     "\n\n", " lead and trail ",     "\t",
                          "",          "]]> & <x/>", "\x01\x1f\x7f", "\xff\xfe not UTF-8", "スリドラ\r\nです"};
    for (std::size_t i = 0; i < values.size(); ++i) store()->setString("s" + std::to_string(i), values[i]);
    store()->setString("key\r\nwith a line end", "v");
    ASSERT_TRUE(store()->flush());
    SettingsStore* again = reopened();
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(again->getString("s" + std::to_string(i), "absent"), values[i]) << "value " << i;
    EXPECT_EQ(again->getString("key\r\nwith a line end", "absent"), "v");
}

// XML cannot hold a NUL byte: such a value or key is refused with a line
// naming the key, and what was stored stays.
TEST_F(SettingsStoreTest, ANulByteIsRefusedAndTheStoredValueStays)
{
    store()->setString("name", "kept");
    slidora_test::LogCapture log;
    store()->setString("name", std::string("cut\0short", 9));
    store()->setInt(std::string("n\0", 2), 3);
    EXPECT_TRUE(log.hasError({"name", "NUL byte"})) << log.text();
    EXPECT_EQ(log.countAtLeast(engine::LogPriority::Error), 2u) << log.text();
    EXPECT_EQ(store()->getString("name"), "kept");
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(reopened()->getString("name"), "kept");
    EXPECT_FALSE(store()->hasKey("n"));
}

// The file format is unchanged: files written before still read.
TEST_F(SettingsStoreTest, FilesWrittenBeforeStillRead)
{
    dir.write("data/slidora/settings.xml", "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n  <dict>\n"
                                           "    <key>Slidora_Sound</key>\n    <false />\n"
                                           "    <key>player</key>\n    <string>two\nlines &amp; more</string>\n"
                                           "  </dict>\n</plist>\n");
    EXPECT_FALSE(store()->getBool("Slidora_Sound", true));
    EXPECT_EQ(store()->getString("player"), "two\nlines & more");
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
