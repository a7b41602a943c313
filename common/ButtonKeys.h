#pragma once

#include <functional>

namespace engine {
class KeyEvent;
class KeyListener;
class MenuItem;
class Node;
} // namespace engine

// The desktop keys that stand for a screen's buttons. Escape is "back" (the
// home button, a window's way out) and Enter or Space the one button a
// window offers; each presses the very button a finger would, so the sound,
// the pulse and the flow are the touch's own. A key held down repeats
// nothing: one press, one button.
//
//   bool MyWindow::onKeyPressed(const engine::KeyEvent& key)
//   {
//       if (ButtonKeys::isBack(key)) ButtonKeys::press(closeButton);
//       return true;
//   }
class ButtonKeys {
public:
    ButtonKeys() = delete;

    // Escape going down (not the keyboard's repeat).
    static bool isBack(const engine::KeyEvent& key);
    // Enter or Space going down (not the keyboard's repeat).
    static bool isConfirm(const engine::KeyEvent& key);

    // Presses `item` as a finger released on it would: only when it can be
    // pressed now (enabled, on show, and its menu enabled). Whether it was.
    static bool press(engine::MenuItem* item);
    // A screen's Escape: presses `item` (see press) on a fresh Escape. Any
    // Escape, held or not, pressable or not, counts as used, so that it
    // reaches nothing else (and ends no run); other keys are not used.
    static bool pressOnBack(const engine::KeyEvent& key, engine::MenuItem* item);
    // The button of a menu that holds one (the first it holds), or null.
    static engine::MenuItem* onlyItem(const engine::Node* menu);

    // The keys for a node that is not a layer (a screen built on a scene):
    // a listener registered for `owner` with `onPressed` as its handler,
    // served while `owner` is in the running scene; the owner's cleanup
    // drops it. Null (logged) when there is no director.
    static engine::KeyListener* listen(engine::Node* owner, std::function<bool(const engine::KeyEvent&)> onPressed);
};
