#include "runner/ScriptPlayer.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/input/KeyEvent.h"
#include "engine/platform/HeadlessHost.h"

namespace runner {

using Kind = ScriptCommand::Kind;

ScriptPlayer::ScriptPlayer(engine::HeadlessHost& host, std::string outDir, std::string scriptName)
    : host_(host), outDir_(std::move(outDir)), scriptName_(std::move(scriptName))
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

std::string ScriptPlayer::outPath(const std::string& file) const
{
    const std::filesystem::path path = std::filesystem::path(outDir_) / file;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    return path.string();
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
    case Kind::Dump: return host_.dump(outPath(c.file));
    case Kind::Background: host_.background(); return true;
    case Kind::Foreground: host_.foreground(); return true;
    case Kind::Quit: return true;
    }
    return false;
}

} // namespace runner
