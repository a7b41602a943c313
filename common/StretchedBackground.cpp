/*
 * Builds a sprite scaled on each axis from its own content size to the window's, read once at
 * creation, so a later window change does not resize it.
 */
#include "common/StretchedBackground.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

float stretch(float window, float picture) { return picture > 0.f ? window / picture : 0.f; }

} // namespace

engine::Sprite* StretchedBackground::create(const std::string& frameName)
{
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!background) return nullptr;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size picture = background->getContentSize();
    background->setPosition(window.toVec2() * 0.5f);
    // A 480x320 picture in a 960x960 window gets scales 2 and 3.
    background->setScaleX(stretch(window.width, picture.width));
    background->setScaleY(stretch(window.height, picture.height));
    return background;
}
