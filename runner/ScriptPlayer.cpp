#include "runner/ScriptPlayer.h"

#include <cstdio>
#include <filesystem>
#include <istream>
#include <ostream>
#include <system_error>

#include <malloc.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/input/KeyEvent.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDump.h"

namespace runner {

using Kind = ScriptCommand::Kind;

namespace {
// Under AddressSanitizer the allocator is the sanitizer's, not the C library's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLibcAllocator = false;
#elif defined(__has_feature)
constexpr bool kLibcAllocator = !__has_feature(address_sanitizer);
#else
constexpr bool kLibcAllocator = true;
#endif

// The process's resident set from /proc/self/statm (its second field, in
// pages); -1 where there is no such file.
long residentKilobytes()
{
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long size = 0, resident = -1;
    if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = -1;
    std::fclose(f);
    const long page = sysconf(_SC_PAGESIZE);
    return resident < 0 || page <= 0 ? -1 : resident * (page / 1024);
}

// The C library's allocator keeps the pages it was given back, ready for
// reuse, so after a screen has freed its pictures the resident memory hides
// growth for a long while. Returning the free pages first makes it count
// what is in use.
void returnFreePages()
{
#if defined(__GLIBC__)
    if (kLibcAllocator) malloc_trim(0);
#endif
}

// Bytes the allocator has handed out and not had back: a finer measure of
// growth than whole resident pages. -1 where the C library's allocator is
// not in use or does not say.
long long heapInUse()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    return kLibcAllocator ? static_cast<long long>(mallinfo2().uordblks) : -1;
#else
    return -1;
#endif
}
} // namespace

ScriptPlayer::ScriptPlayer(engine::HeadlessHost& host, std::string outDir, std::string scriptName,
                           std::ostream& dumpOut)
    : host_(host), outDir_(std::move(outDir)), scriptName_(std::move(scriptName)), dumpOut_(dumpOut)
{
}

int ScriptPlayer::play(const std::vector<ScriptCommand>& commands)
{
    for (const ScriptCommand& c : commands) {
        if (host_.isEnding()) break;
        if (!run(c)) {
            engine::logPrint(engine::LogPriority::Error, "runner", "%s:%d: command failed", scriptName_.c_str(),
                             c.line);
            return 1;
        }
        if (c.kind == Kind::Quit) break;
    }
    return 0;
}

int ScriptPlayer::playStream(std::istream& in)
{
    std::string line;
    for (int lineNo = 1; !host_.isEnding() && Script::readLine(in, line); ++lineNo) {
        ScriptParse parsed;
        if (!Script::parseLine(line, lineNo, scriptName_, parsed)) {
            std::fprintf(stderr, "slidora: %s\n", parsed.error.c_str());
            return 2;
        }
        if (parsed.commands.empty()) continue;
        if (const int status = play(parsed.commands); status != 0) return status;
        if (parsed.commands.front().kind == Kind::Quit) break;
    }
    return 0;
}

std::string ScriptPlayer::outPath(const std::string& file) const
{
    const std::filesystem::path path = std::filesystem::path(outDir_) / file;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    return path.string();
}

bool ScriptPlayer::dumpToOutput()
{
    const engine::Director* d = engine::Director::peekInstance();
    dumpOut_ << engine::SceneDump::toJson(d ? d->getRunningScene() : nullptr) << '\n';
    dumpOut_.flush();
    return static_cast<bool>(dumpOut_);
}

bool ScriptPlayer::writeMemory()
{
    returnFreePages();
    dumpOut_ << "{\"residentKB\":" << residentKilobytes() << ",\"heapBytes\":" << heapInUse()
             << ",\"liveObjects\":" << engine::Ref::liveCount() << "}\n";
    dumpOut_.flush();
    return static_cast<bool>(dumpOut_);
}

bool ScriptPlayer::run(const ScriptCommand& c)
{
    switch (c.kind) {
    case Kind::Wait: host_.wait(c.seconds); return true;
    case Kind::Frames: host_.frames(c.count); return true;
    case Kind::Down: host_.down(c.id, c.from); return true;
    case Kind::Move: host_.move(c.id, c.from); return true;
    case Kind::Up: host_.up(c.id, c.from); return true;
    case Kind::Cancel: host_.cancel(c.id); return true;
    case Kind::Tap:
        host_.down(0, c.from);
        host_.frames(1);
        host_.up(0, c.from);
        host_.frames(1);
        return true;
    case Kind::Drag:
        host_.down(c.id, c.from);
        host_.frames(1);
        for (int i = 1; i <= c.count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(c.count);
            host_.move(c.id, c.from + (c.to - c.from) * t);
            host_.frames(1);
        }
        host_.up(c.id, c.to);
        host_.frames(1);
        return true;
    case Kind::Key:
        host_.key(engine::KeyEvent(c.key, engine::KeyAction::Pressed, c.shift));
        host_.frames(1);
        host_.key(engine::KeyEvent(c.key, engine::KeyAction::Released, c.shift));
        host_.frames(1);
        return true;
    case Kind::FocusLost: host_.focusLost(); return true;
    case Kind::Screenshot: return host_.screenshot(outPath(c.file));
    case Kind::Dump:
        if (c.file == Script::kStandardStream) return dumpToOutput();
        return host_.dump(outPath(c.file));
    case Kind::Background: host_.background(); return true;
    case Kind::Foreground: host_.foreground(); return true;
    case Kind::Memory: return writeMemory();
    case Kind::Quit: return true;
    }
    return false;
}

} // namespace runner
