/*
 * Lays picture files out as a captioned grid under a heading. The page size follows from the
 * number of shots and the shot size, and launching derives every position from the same constants,
 * so sizes and positions must be changed together. Positions are worked out in page pixels with y
 * down, then flipped and halved into the engine's points with y up. The host's frame has to be
 * pageWidth() by pageHeight() pixels for pictures to appear at their own size.
 */
#include "tools/screenpages/ScreenPageApplication.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "tools/contactsheet/PageView.h"

namespace screenpages {

namespace {

constexpr int kColumns = 4;
constexpr int kMargin = 32;
constexpr int kCaption = 44;
constexpr int kHeading = 80;
constexpr float kScale = contactsheet::kPagePixelsPerPoint;

// May return null, so callers test the label before placing it.
engine::TextLabel* caption(const std::string& text, float size)
{
    auto* label = engine::TextLabel::create(text, "Arial", size, {}, engine::TextAlignment::Center);
    if (label) label->setColor({40, 44, 56});
    return label;
}

} // namespace

ScreenPageApplication::ScreenPageApplication(std::string heading, std::vector<PageShot> shots, int shotWidth,
                                             int shotHeight)
    : heading_(std::move(heading)), shots_(std::move(shots)), shotWidth_(shotWidth), shotHeight_(shotHeight)
{
}

// Rounds up, so a part-filled row counts in full: 5 shots give (5 + 3) / 4 = 2 rows, and no shots
// give 0.
int ScreenPageApplication::rows() const { return (static_cast<int>(shots_.size()) + kColumns - 1) / kColumns; }

// One margin on the left and one after each column: shots 100 wide give 32 + 4 * 132 = 560.
int ScreenPageApplication::pageWidth() const { return kMargin + kColumns * (shotWidth_ + kMargin); }

int ScreenPageApplication::pageHeight() const
{
    // Each row holds a picture, its caption band and a margin: shots 200 high in 2 rows give 80 +
    // 2 * 276 = 632.
    return kHeading + rows() * (shotHeight_ + kCaption + kMargin);
}

bool ScreenPageApplication::didFinishLaunching()
{
    const auto pageW = static_cast<float>(pageWidth());
    const auto pageH = static_cast<float>(pageHeight());
    contactsheet::setUpPageView({pageW / kScale, pageH / kScale});

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create({246, 247, 250, 255}, pageW / kScale, pageH / kScale), -1);
    if (engine::TextLabel* title = caption(heading_, 20.f)) {
        title->setPosition(pageW * 0.5f / kScale, (pageH - kHeading * 0.5f) / kScale);
        scene->addChild(title, 2);
    }
    for (std::size_t i = 0; i < shots_.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        // Page pixels, y down, of the picture's top-left corner.
        const float x = static_cast<float>(kMargin + column * (shotWidth_ + kMargin));
        // With shots of 100 by 200, the sixth (i = 5) is in column 1 of row 1, at x 164 and y 356.
        // On a page 632 high it is placed at point (82, 138).
        const float y = static_cast<float>(kHeading + row * (shotHeight_ + kCaption + kMargin));
        engine::Texture* texture = engine::Texture::createWithFile(shots_[i].path);
        // The frame covers the whole texture, measured in pixels.
        engine::SpriteFrame* frame =
            texture ? engine::SpriteFrame::create(texture, {0.f, 0.f, texture->getPixelSize().width,
                                                            texture->getPixelSize().height})
                    : nullptr;
        if (engine::Sprite* shot = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr) {
            // Anchored at its top-left corner, because x and y describe that corner.
            shot->setAnchorPoint({0.f, 1.f});
            shot->setPosition(x / kScale, (pageH - y) / kScale);
            scene->addChild(shot, 1);
        } else {
            // A picture that can't be loaded leaves its cell empty, but its caption is still drawn
            // and the launch goes on.
            engine::logPrint(engine::LogPriority::Error, "screenpages", "cannot show %s", shots_[i].path.c_str());
        }
        if (engine::TextLabel* label = caption(shots_[i].caption, 13.f)) {
            label->setAnchorPoint({0.5f, 1.f});
            // Centred under the picture, with the label's top 8 pixels below it. In the example
            // above that is point (107, 34).
            label->setPosition((x + static_cast<float>(shotWidth_) * 0.5f) / kScale,
                               (pageH - y - static_cast<float>(shotHeight_) - 8.f) / kScale);
            scene->addChild(label, 2);
        }
    }
    engine::Director::getInstance()->runWithScene(scene);
    return true;
}

} // namespace screenpages
