/*
 * Builds image buttons from one sprite frame used twice, plain and tinted.
 */
#include "common/GreyTwinButton.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/ImageButton.h"

engine::Sprite* GreyTwinButton::createGreySprite(const std::string& frameName)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    if (sprite) sprite->setColor(kPressedTint);
    return sprite;
}

engine::ImageButton* GreyTwinButton::create(const std::string& frameName, engine::MenuItem::Callback callback)
{
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(frameName);
    // Returning here avoids asking for the same missing frame a second time and never hands
    // ImageButton a null normal image.
    if (!normal) return nullptr;
    return engine::ImageButton::create(normal, createGreySprite(frameName), std::move(callback));
}
