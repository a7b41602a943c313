#pragma once

// What a message window tells its owner. The owner is never owned by the
// window.
class AlertDelegate {
public:
    // The window's button was pressed; the window removes itself right after,
    // so the owner may still see it as a child here.
    virtual void alertClosedCallback() {}

protected:
    ~AlertDelegate() = default;
};
