/*
 * Builds a scene that needs no picture files: it draws one tile picture in memory, registers it in
 * the frame cache and makes its sprites from it by name. init makes the picture first, then the
 * layers, tiles and marker, and reports failure without the picture or the marker. onEnter adds
 * the touch listener that moves the marker, so it relies on init having succeeded.
 */
#include "runner/demo/DemoScene.h"

#include <cstdint>
#include <vector>

#include "engine/input/SingleTouchListener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/Delay.h"
#include "engine/scene/actions/MoveTo.h"
#include "engine/scene/actions/RepeatForever.h"
#include "engine/scene/actions/Sequence.h"

namespace runner {

using namespace engine;

namespace {
constexpr const char* kTileFrame = "demo_tile.png";
constexpr int kTilePixels = 64;
constexpr int kTileCount = 5;
} // namespace

DemoScene* DemoScene::create()
{
    auto* scene = new DemoScene();
    return autoreleased(scene, scene->init());
}

// A generated picture: a rounded-looking tile with a lighter top edge.
bool DemoScene::ensureTileFrame()
{
    // The cache is shared, so a second scene reuses the frame rather than drawing it again.
    if (FrameCache::getInstance()->hasFrame(kTileFrame)) return true;
    std::vector<std::uint8_t> px(kTilePixels * kTilePixels * 4);
    for (int y = 0; y < kTilePixels; ++y) {
        for (int x = 0; x < kTilePixels; ++x) {
            const bool border = x < 4 || y < 4 || x >= kTilePixels - 4 || y >= kTilePixels - 4;
            // Runs from 255 in row 0 down to 129 in row 63, so it stays within a byte for a tile
            // of 64 rows; past 128 rows it would wrap.
            const auto shade = static_cast<std::uint8_t>(255 - y * 2);
            std::uint8_t* p = &px[static_cast<std::size_t>((y * kTilePixels + x) * 4)];
            p[0] = border ? 40 : shade;
            p[1] = border ? 40 : shade;
            p[2] = border ? 40 : 255;
            p[3] = 255;
        }
    }
    Texture* texture = Texture::createWithPixels(px.data(), kTilePixels, kTilePixels, "demo_tile");
    if (!texture) return false;
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(0, 0, kTilePixels, kTilePixels), kTileFrame);
    if (!frame) return false;
    FrameCache::getInstance()->addFrame(kTileFrame, frame);
    return true;
}

bool DemoScene::init()
{
    if (!Scene::init() || !ensureTileFrame()) return false;
    const Size win = getContentSize();
    addChild(ColorLayer::create(Color4B{24, 32, 64, 255}), 0, kDemoBackground);

    ColorLayer* panel = ColorLayer::create(Color4B{200, 80, 40, 160}, win.width - 40, 120);
    panel->setPosition(20, win.height - 160);
    addChild(panel, 1, kDemoPanel);
    ColorLayer* lower = ColorLayer::create(Color4B{40, 180, 90, 160}, win.width - 40, 80);
    lower->setPosition(20, 40);
    addChild(lower, 1, kDemoPanel + 1);

    addTiles();

    marker_ = Sprite::createWithSpriteFrameName(kTileFrame);
    if (!marker_) return false;
    marker_->setColor(Color3B{255, 220, 60});
    marker_->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(marker_, 5, kDemoMarker);
    return true;
}

void DemoScene::addTiles()
{
    const Size win = getContentSize();
    for (int i = 0; i < kTileCount; ++i) {
        Sprite* tile = Sprite::createWithSpriteFrameName(kTileFrame);
        if (!tile) return;
        // Rows lie 40 apart around the middle: the offsets from it are -80, -40, 0, 40 and 80 for
        // the five tiles.
        const float y = win.height * 0.5f - 80.f + static_cast<float>(i) * 40.f;
        tile->setPosition(40, y);
        tile->setScale(0.75f);
        addChild(tile, 2, kDemoTileBase + i);
        const Vec2 left(40, y);
        const Vec2 right(win.width - 40, y);
        // The delay is inside the repeated sequence, so it counts on each round: tile 0 takes 2.01
        // s a round and tile 4 takes 2.41 s, and the rows drift out of step.
        const double pause = 0.1 * i;
        tile->runAction(RepeatForever::create(
            Sequence::create({Delay::create(pause + 0.01), MoveTo::create(1.0, right), MoveTo::create(1.0, left)})));
    }
}

void DemoScene::onEnter()
{
    Scene::onEnter();
    auto* listener = SingleTouchListener::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        // Drops a glide still under way from an earlier touch; otherwise two moves would set the
        // marker's position at once.
        marker_->stopAllActions();
        marker_->runAction(MoveTo::create(0.2, touch->getLocation()));
    };
    Director::getInstance()->getTouchDispatcher()->addListener(listener, this);
}

} // namespace runner
