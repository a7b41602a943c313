#include "puzzle/CubeSprite.h"

#include <string>

#include "common/Fonts.h"
#include "engine/resources/FrameCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/JsonWriter.h"
#include "engine/ui/BitmapLabel.h"

namespace {

// The highlight: a faint white veil over the picture.
constexpr engine::Color4B kLightColor{255, 255, 255, 50};

std::string frameNameFor(int color)
{
    return "main_cube_" + std::to_string(color) + ".png";
}

} // namespace

CubeSprite* CubeSprite::create(const _CubeData& data)
{
    auto* cube = new CubeSprite();
    return engine::autoreleased(cube, cube->init(data));
}

CubeSprite* CubeSprite::create(int color, int number)
{
    return create(_CubeData{color, number});
}

CubeSprite* CubeSprite::create()
{
    return create(0, 0);
}

bool CubeSprite::init(const _CubeData& cubeData)
{
    // The frame cache logs a colour without a picture, naming the frame.
    engine::SpriteFrame* frame = engine::FrameCache::getInstance()->frameByName(frameNameFor(cubeData.color));
    if (!frame || !initWithSpriteFrame(frame)) return false;
    data = cubeData;
    replaceNumber(cubeData.number);
    return true;
}

void CubeSprite::replaceColor(int color)
{
    if (color == data.color) return;
    data.color = color;
    setSpriteFrame(frameNameFor(color));
}

void CubeSprite::replaceNumber(int number)
{
    if (number < 1 || number > kMaxCubeNumber) return;
    data.number = number;
    const std::string text = std::to_string(number);
    if (auto* label = dynamic_cast<engine::BitmapLabel*>(getChildByTag(kTagNumber))) {
        label->setString(text);
        return;
    }
    engine::BitmapLabel* label = engine::BitmapLabel::create(text, NUMBER_FONT);
    if (!label) return; // the font's absence is logged by the label
    // Children live in the cube's own space, so the centre of the picture is
    // half its unscaled size, whatever scale the cube is shown at.
    const engine::Size picture = getContentSize();
    label->setPosition(picture.width * 0.5f, picture.height * 0.5f);
    addChild(label, kTagNumber, kTagNumber);
}

void CubeSprite::replaceData(int color, int number)
{
    replaceColor(color);
    replaceNumber(number);
}

void CubeSprite::replaceData(const _CubeData& cubeData)
{
    replaceData(cubeData.color, cubeData.number);
}

void CubeSprite::light()
{
    // Sized in the cube's own space (its picture), so it covers the picture
    // exactly at any scale.
    const engine::Size picture = getContentSize();
    engine::ColorLayer* veil = engine::ColorLayer::create(kLightColor, picture.width, picture.height);
    if (!veil) return;
    veil->setPosition(0.f, 0.f);
    addChild(veil, kTagLight, kTagLight);
}

void CubeSprite::nolight()
{
    if (engine::Node* veil = getChildByTag(kTagLight)) removeChild(veil, true);
}

void CubeSprite::describe(engine::JsonWriter& json) const
{
    engine::Sprite::describe(json);
    // Under a key of its own: "color" is the node's tint.
    json.beginObject("cube");
    json.value("color", data.color);
    json.value("number", data.number);
    json.endObject();
}
