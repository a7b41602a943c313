/*
 * Lets the settings tests use a second real process: the spawn functions start this same binary
 * with a helper mode, and settingsHelperMain() carries that mode out on the given file. Both sides
 * share one set of reference values, so either can write what the other checks. Results come back
 * as an exit status: 0 for success, 1 for a failed flush or a mismatch, 2 for wrong usage.
 */
#include "tests/engine_services/SettingsHelper.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <vector>

#include "engine/storage/SettingsStore.h"

// POSIX leaves it to the program to declare this; it is passed on so the helper inherits the
// environment.
extern char** environ;

namespace slidora_test {

namespace {
constexpr float kVolume = 0.1f; // not exact in binary: tests the float's round trip
// Holds non-ASCII text and characters that XML must escape.
const char* const kName = "スリドラ & <friends>";
} // namespace

void writeReferenceSettings()
{
    auto* store = engine::SettingsStore::getInstance();
    store->setBool("Slidora_Sound", false);
    store->setInt("Slidora_UnlockedStage_1", 7);
    store->setInt("Slidora_UnlockedMode", -2);
    store->setFloat("volume", kVolume);
    store->setString("player", kName);
}

std::string referenceSettingsMismatch()
{
    auto* store = engine::SettingsStore::getInstance();
    std::string diff;
    // The defaults passed here differ from the reference values, so an absent key counts as a
    // mismatch: a missing stage reads 1, not 7.
    if (store->getBool("Slidora_Sound", true) != false) diff += "Slidora_Sound ";
    if (store->getInt("Slidora_UnlockedStage_1", 1) != 7) diff += "Slidora_UnlockedStage_1 ";
    if (store->getInt("Slidora_UnlockedMode", 0) != -2) diff += "Slidora_UnlockedMode ";
    if (store->getFloat("volume", 0.f) != kVolume) diff += "volume ";
    if (store->getString("player") != kName) diff += "player ";
    return diff;
}

int settingsHelperMain(int argc, char** argv)
{
    // The caller has already removed the program name and the switch, so argv[0] is the mode and
    // argv[1] the file.
    if (argc != 2) {
        std::fprintf(stderr, "usage: --settings-helper write|check FILE\n");
        return 2;
    }
    const std::string mode = argv[0];
    engine::SettingsStore::getInstance()->setPath(argv[1]);
    // Stays 2 when no mode matches.
    int status = 2;
    if (mode == "write") {
        writeReferenceSettings();
        status = engine::SettingsStore::getInstance()->flush() ? 0 : 1;
    } else if (mode == "check") {
        const std::string diff = referenceSettingsMismatch();
        if (!diff.empty()) std::fprintf(stderr, "differs: %s\n", diff.c_str());
        status = diff.empty() ? 0 : 1;
    } else if (mode == "count") {
        // Counts on from what the last writer left.
        for (int n = engine::SettingsStore::getInstance()->getInt(kCounterKey, 0) + 1;; ++n) {
            engine::SettingsStore::getInstance()->setInt(kCounterKey, n);
            if (!engine::SettingsStore::getInstance()->flush()) return 1;
            // Only a value whose flush has returned is reported as kept.
            std::printf("%d\n", n);
            // Output to a pipe is buffered, so without this a kill would lose numbers already
            // printed.
            std::fflush(stdout);
        }
    } else if (mode == "race") {
        status = 0;
        for (int n = 1; n <= kRaceFlushes && status == 0; ++n) {
            engine::SettingsStore::getInstance()->setInt(kCounterKey, n);
            status = engine::SettingsStore::getInstance()->flush() ? 0 : 1;
        }
    }
    engine::SettingsStore::destroyInstance();
    return status;
}

int spawnSettingsHelper(const std::string& mode, const std::string& file, int outFd)
{
    std::string self = "/proc/self/exe";
    std::vector<std::string> args = {self, "--settings-helper", mode, file};
    std::vector<char*> argv;
    // These pointers refer into the strings of args, which must not change or go away before the
    // spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Makes the descriptor the child's standard output; the duplicate stays open across exec even
    // if the original is marked close-on-exec.
    if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    pid_t pid = 0;
    // posix_spawn returns an error number directly, so any nonzero result means failure. On
    // success the caller has to wait for the pid.
    const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

int runSettingsHelper(const std::string& mode, const std::string& file)
{
    const pid_t pid = spawnSettingsHelper(mode, file);
    if (pid < 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A helper ended by a signal has no exit status and gives -1, which no real status can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace slidora_test
