/*
 * Shows a finished contact page as one still scene. At launch it sizes the view to the page, loads
 * the sheet's frames, and puts a checkerboard, the picture and a caption at the places the layout
 * worked out for each cell. The layout counts in pixels from the top and the scene in points from
 * the bottom, so positions go through toPoints() and sizes are divided by kScale.
 */
#include "tools/contactsheet/ContactSheetApplication.h"
#include "tools/contactsheet/PageView.h"

#include <utility>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/resources/FrameCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TextLabel.h"

namespace contactsheet {

namespace {

constexpr float kScale = kPagePixelsPerPoint;

// A page pixel position (y down) as a point in the scene (y up).
engine::Vec2 toPoints(float x, float y, float pageHeight)
{
    // The top of the page, y 0, becomes the greatest height in the scene, and y equal to
    // pageHeight becomes 0.
    return {x / kScale, (pageHeight - y) / kScale};
}

// Behind each picture a checkerboard of two greys, so that white, dark and
// transparent parts of a frame all show.
void addChecker(engine::Scene* scene, const ContactCell& cell, float pageHeight)
{
    const int square = 16;
    for (int y = 0; y < cell.height; y += square) {
        for (int x = 0; x < cell.width; x += square) {
            const bool light = ((x / square) + (y / square)) % 2 == 0;
            // The last tile in a row or column is cut to the picture's edge: a width of 40 gives
            // tiles of 16, 16 and 8.
            const float w = static_cast<float>(std::min(square, cell.width - x));
            const float h = static_cast<float>(std::min(square, cell.height - y));
            auto* tile = engine::ColorLayer::create(
                light ? engine::Color4B{200, 204, 212, 255} : engine::Color4B{168, 174, 186, 255},
                w / kScale, h / kScale);
            // A tile is placed by its lower left corner, so its height is added to y before the
            // flip.
            tile->setPosition(toPoints(static_cast<float>(cell.x + x),
                                       static_cast<float>(cell.y + y) + h, pageHeight));
            scene->addChild(tile, 0);
        }
    }
}

} // namespace

ContactSheetApplication::ContactSheetApplication(std::string plistName, ContactPage page)
    : plistName_(std::move(plistName)), page_(std::move(page))
{
}

bool ContactSheetApplication::didFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    const auto pageW = static_cast<float>(page_.width);
    const auto pageH = static_cast<float>(page_.height);
    setUpPageView({pageW / kScale, pageH / kScale});
    // Set before the sheet is loaded, so that its name can be looked up in these folders.
    engine::FileSystem::getInstance()->setSearchPaths({"data", "fonts", "images", "sounds"});
    if (!engine::FrameCache::getInstance()->addFramesWithFile(plistName_)) {
        engine::logPrint(engine::LogPriority::Error, "contactsheet", "cannot load sheet %s",
                         plistName_.c_str());
        // Returns before any scene is run, so a sheet that does not load shows no page.
        return false;
    }

    engine::Scene* scene = engine::Scene::create();
    auto* paper = engine::ColorLayer::create({246, 247, 250, 255}, pageW / kScale, pageH / kScale);
    // The layers from back to front are the paper at -1, the checkerboard at 0, the picture at 1
    // and the caption at 2.
    scene->addChild(paper, -1);
    for (const ContactCell& cell : page_.cells) {
        addChecker(scene, cell, pageH);
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(cell.name);
        if (sprite == nullptr) {
            continue; // logged by the frame cache; the caption still names it
        }
        // The cell's x and y give the picture's top left corner, so the sprite is anchored there.
        sprite->setAnchorPoint({0.f, 1.f});
        sprite->setPosition(toPoints(static_cast<float>(cell.x), static_cast<float>(cell.y), pageH));
        scene->addChild(sprite, 1);
        const std::string caption = cell.name + "\n" + std::to_string(cell.width) + " x " +
                                    std::to_string(cell.height) + " px";
        auto* label = engine::TextLabel::create(caption, "Arial", 9.f, {},
                                                engine::TextAlignment::Center);
        if (label != nullptr) {
            label->setColor({40, 44, 56});
            // Anchored at the middle of its top edge, the caption hangs down from captionY and
            // stays centred under the picture whatever its length.
            label->setAnchorPoint({0.5f, 1.f});
            label->setPosition(toPoints(static_cast<float>(cell.captionX),
                                        static_cast<float>(cell.captionY), pageH));
            scene->addChild(label, 2);
        }
    }
    director->runWithScene(scene);
    return true;
}

} // namespace contactsheet
