#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The keys the engine passes on to the game. A desktop host maps its
// keyboard onto these (both Enter keys to Enter); a phone has none of them.
enum class KeyCode { Escape, Enter, Space, Left, Right, Up, Down };

enum class KeyAction { Pressed, Released };

// One key going down (again, while held, with isRepeat) or up, with the
// Shift key's state at that moment.
class KeyEvent {
public:
    KeyEvent(KeyCode key, KeyAction action, bool shift = false, bool repeat = false)
        : key_(key), action_(action), shift_(shift), repeat_(repeat)
    {
    }

    KeyCode getKey() const { return key_; }
    KeyAction getAction() const { return action_; }
    bool isPressed() const { return action_ == KeyAction::Pressed; }
    bool isShift() const { return shift_; }
    // The keyboard's auto-repeat while the key is held.
    bool isRepeat() const { return repeat_; }

    // Names as the runner's scripts write them: "escape", "enter", "space",
    // "left", "right", "up", "down". (Inline: the script reader is plain
    // C++ that links no part of the engine.)
    static const char* nameOf(KeyCode key)
    {
        for (const auto& [code, name] : kNames) {
            if (code == key) return name;
        }
        return "?";
    }
    static std::optional<KeyCode> fromName(std::string_view name)
    {
        for (const auto& [code, known] : kNames) {
            if (name == known) return code;
        }
        return std::nullopt;
    }
    // Every name, for messages: "escape, enter, ...".
    static std::string allNames()
    {
        std::string all;
        for (const auto& [code, name] : kNames) all += (all.empty() ? "" : ", ") + std::string(name);
        return all;
    }

private:
    static constexpr std::array<std::pair<KeyCode, const char*>, 7> kNames = {{
        {KeyCode::Escape, "escape"},
        {KeyCode::Enter, "enter"},
        {KeyCode::Space, "space"},
        {KeyCode::Left, "left"},
        {KeyCode::Right, "right"},
        {KeyCode::Up, "up"},
        {KeyCode::Down, "down"},
    }};

    KeyCode key_;
    KeyAction action_;
    bool shift_;
    bool repeat_;
};

} // namespace engine
