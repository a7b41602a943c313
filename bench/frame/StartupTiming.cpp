/*
 * Measures how long programs take from being spawned to their first shown frame. launchTimes runs
 * the commands in rounds and hands each to launchOnce, which reads the child's standard output
 * through a pipe and subtracts its own start time from the moment the child printed. Both moments
 * must come from the same monotonic clock for the difference to mean anything. A negative result
 * marks a failed run and ends the whole series.
 */
#include "bench/frame/StartupTiming.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

double monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One fresh run; the seconds from its start to its first frame, or < 0.
double launchOnce(const std::vector<std::string>& command, std::string& error)
{
    int out[2];
    if (pipe(out) != 0) {
        error = "startup: no pipe";
        return -1.0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The child's log is not the benchmark's.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const double started = monotonicNow();
    // posix_spawn does not search PATH, so command[0] must be a path to the program. It returns
    // the error number instead of setting errno.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read loop would never reach end of file after the
    // child exits.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        error = "startup: cannot start " + command[0] + ": " + std::strerror(spawned);
        return -1.0;
    }
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    // Waiting only after the pipe is drained keeps a child that prints a lot from blocking on a
    // full pipe.
    waitpid(child, &status, 0);
    double shown = 0.0;
    const std::size_t at = text.find("first frame shown at ");
    if (at == std::string::npos || std::sscanf(text.c_str() + at, "first frame shown at %lf", &shown) != 1) {
        error = "startup: " + command[0] + " showed no first frame (exit status " + std::to_string(status) + ")";
        return -1.0;
    }
    return shown - started;
}

} // namespace

bool launchTimes(const std::vector<std::vector<std::string>>& commands, int runs, double settleSeconds,
                 std::vector<std::vector<double>>& times, std::string& error)
{
    times.assign(commands.size(), {});
    // 1.5 s becomes 1 s and 500000000 ns; the nanosecond part has to stay below one second.
    const timespec settle{static_cast<time_t>(settleSeconds), static_cast<long>(std::fmod(settleSeconds, 1.0) * 1e9)};
    for (int i = 0; i < runs; ++i) {
        for (std::size_t c = 0; c < commands.size(); ++c) {
            nanosleep(&settle, nullptr);
            const double t = launchOnce(commands[c], error);
            if (t < 0.0) return false;
            times[c].push_back(t);
        }
    }
    return true;
}

double median(std::vector<double> values)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    // The sorted values 1, 2, 3, 10 give (2 + 3) * 0.5 = 2.5.
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) * 0.5;
}
