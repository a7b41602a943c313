#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/MenuItem.h"

namespace engine {
class ImageButton;
class Sprite;
} // namespace engine

// The game's image button: the picture as its normal image and a second
// sprite of the same picture, tinted grey, as its pressed image.
class GreyTwinButton {
public:
    GreyTwinButton() = delete;

    // The tint of a pressed button (and of the title's "sound off" look).
    static constexpr engine::Color3B kPressedTint{166, 166, 166};

    // A sprite of `frameName` tinted kPressedTint; null when the frame is
    // missing (logged by the sprite's creation).
    static engine::Sprite* createGreySprite(const std::string& frameName);
    // The button of `frameName` with its grey twin; null when the frame is
    // missing. The callback receives the pressed button.
    static engine::ImageButton* create(const std::string& frameName, engine::MenuItem::Callback callback);
};
