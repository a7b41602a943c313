#pragma once

#include <string>

namespace engine {
class Sprite;
}

// The background every screen lays first: a picture stretched over the whole
// window (each axis scaled on its own), centred on it.
class StretchedBackground {
public:
    StretchedBackground() = delete;

    static constexpr const char* kDefaultFrame = "main_bg.png";

    // A sprite of `frameName` filling the current window; an axis whose
    // picture size is 0 gets scale 0. Null when the frame is missing (the
    // sprite's creation logs it). Not added anywhere: the screen adds it
    // under its own tag.
    static engine::Sprite* create(const std::string& frameName = kDefaultFrame);
};
