/*
 * Draws a fixed test page of bitmap-font numbers over the game's own pictures. Launching sets up
 * the view, search paths and both frame sheets first, because the helpers look their pictures up
 * by frame name. The helpers then place blocks at hand-picked point positions, with y growing
 * upwards, so each block's top is given as the page height minus a distance. A picture whose frame
 * is missing is left out and the rest of the page is still drawn, but a sheet that fails to load
 * stops the launch.
 */
#include "tools/contactsheet/NumberPageApplication.h"
#include "tools/contactsheet/PageView.h"

#include <string>


#include "engine/base/FileSystem.h"
#include "engine/resources/FrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapLabel.h"

namespace contactsheet {

namespace {

constexpr float kScale = kPagePixelsPerPoint;
// Layout is in points, half the pixel size: 1000 by 1200 pixels give 500 by 600 points.
constexpr float kWidthPt = NumberPageApplication::kPageWidth / kScale;
constexpr float kHeightPt = NumberPageApplication::kPageHeight / kScale;

// A picture with a number on its centre, as CubeSprite and the stage buttons
// draw them; `fit` shrinks a number wider than 80 % of the picture.
engine::Sprite* numbered(const std::string& frame, const std::string& text, bool fit)
{
    // Returns null when there is no such frame; callers must check before placing the result.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) return nullptr;
    auto* label = engine::BitmapLabel::create(text, "number_font.fnt");
    const engine::Size size = sprite->getContentSize();
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
    const float labelWidth = label->getContentSize().width;
    // Only a number that is too wide is scaled, so short ones keep the font's size. On a picture
    // 50 wide the limit is 40, and a label 60 wide gets scale 0.67.
    if (fit && labelWidth > size.width * 0.8f) {
        label->setScale(size.width * 0.8f / labelWidth);
    }
    // The label is a child of the picture, so a scale set on the picture later carries the number
    // with it.
    sprite->addChild(label, 1, 1);
    return sprite;
}

// Digits 1..9 across, colours 1..4 down, the block's top-left at (left, top).
void addCubeRows(engine::Scene* scene, float left, float top, float scale)
{
    // The pitch shrinks with the cubes, which keeps them equally dense at any scale: 48 points at
    // 1, 24 at 0.5 and 16.8 at 0.35.
    const float pitch = 48.f * scale;
    for (int colour = 1; colour <= 4; ++colour) {
        for (int digit = 1; digit <= 9; ++digit) {
            engine::Sprite* cube = numbered("main_cube_" + std::to_string(colour) + ".png",
                                            std::to_string(digit), false);
            // Positions come from the loop indices, so a skipped cube leaves a gap and its
            // neighbours stay in place.
            if (cube == nullptr) continue;
            cube->setScale(scale);
            // The half step turns a cell index into a cell centre: at scale 1 with left 20, digit
            // 1 sits at x 44 and digit 9 at 428.
            cube->setPosition(left + pitch * (static_cast<float>(digit) - 0.5f),
                              top - pitch * (static_cast<float>(colour) - 0.5f));
            scene->addChild(cube);
        }
    }
}

// Numbers across, the four button pictures down, the block's top at `top`.
void addStageButtons(engine::Scene* scene, float top)
{
    const char* numbers[] = {"1", "9", "20", "45", "100"};
    for (int mode = 1; mode <= 4; ++mode) {
        for (int i = 0; i < 5; ++i) {
            engine::Sprite* button =
                numbered("stage_btn_" + std::to_string(mode) + ".png", numbers[i], true);
            if (button == nullptr) continue;
            // Cells are 51.75 points square from x 20, so the five columns end at 278.75 and the
            // four rows take 207 points below `top`.
            button->setPosition(20.f + 51.75f * (static_cast<float>(i) + 0.5f),
                                top - 51.75f * (static_cast<float>(mode) - 0.5f));
            scene->addChild(button);
        }
    }
}

void addLevelBadge(engine::Scene* scene, engine::Vec2 at)
{
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("main_level.png");
    if (badge == nullptr) return;
    // With the anchor at 0.7 of the width, 30 % of the badge lies to the right of `at`.
    badge->setAnchorPoint({0.7f, 0.5f});
    badge->setPosition(at);
    scene->addChild(badge);
    auto* number = engine::BitmapLabel::create("12", "number_font.fnt");
    number->setAnchorPoint({0.f, 0.5f});
    // Starts the left-anchored number 5 points past the badge's right edge, which is 0.3 of its
    // width from at.x. Changing the badge's anchor means changing this factor too.
    number->setPosition(at.x + badge->getContentSize().width * 0.3f + 5.f, at.y);
    scene->addChild(number);
}

} // namespace

bool NumberPageApplication::didFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    setUpPageView({kWidthPt, kHeightPt});
    // Must come before the sheets are loaded, since they and the font are named without a
    // directory.
    engine::FileSystem::getInstance()->setSearchPaths({"data", "fonts", "images", "sounds"});
    engine::FrameCache& frames = *engine::FrameCache::getInstance();
    if (!frames.addFramesWithFile("main_gameimage.plist") ||
        !frames.addFramesWithFile("stage_gameimage.plist")) {
        return false;
    }
    engine::Scene* scene = engine::Scene::create();
    if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("main_bg.png")) {
        const engine::Size size = bg->getContentSize();
        // Each axis has its own scale, so the background fills the page exactly even if its
        // proportions differ.
        bg->setScaleX(kWidthPt / size.width);
        bg->setScaleY(kHeightPt / size.height);
        bg->setPosition(kWidthPt * 0.5f, kHeightPt * 0.5f);
        scene->addChild(bg, -1);
    }
    // Full-size rows cover y 590 down to 398; the two miniature blocks start at 388 and stand side
    // by side, the left one ending at x 236 and the right one starting at 260. The buttons start
    // at 280, below both.
    addCubeRows(scene, 20.f, kHeightPt - 10.f, 1.f);    // as on the board
    addCubeRows(scene, 20.f, kHeightPt - 212.f, 0.5f);  // goal miniature, tall window
    addCubeRows(scene, 260.f, kHeightPt - 212.f, 0.35f); // goal miniature, short window
    addStageButtons(scene, kHeightPt - 320.f);
    addLevelBadge(scene, {400.f, kHeightPt - 360.f});
    director->runWithScene(scene);
    return true;
}

} // namespace contactsheet
