/*
 * Keeps a label's text, font and layout and turns them into one texture. A setter stores its value
 * and calls render, which resolves the font, has renderTextBlock draw the lines, places that block
 * on a canvas of the final size and makes the texture from it; draw then only adds a quad. Sizes
 * are kept in points and rendered in pixels, with the director's content scale factor between
 * them.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/resources/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/JsonWriter.h"
#include "engine/ui/FontMap.h"
#include "engine/ui/TextRaster.h"

namespace engine {

namespace {

// The text block placed on a canvas of the label's own size (the block may
// be narrower than a fixed width, or taller than a fixed height: cut off).
// The canvas is white and clear, so the glyphs' alpha is kept as it is.
RgbaImage placeOnCanvas(const RgbaImage& block, int width, int height, TextAlignment alignment)
{
    RgbaImage canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    for (std::size_t i = 0; i < canvas.pixels.size(); i += 4) {
        canvas.pixels[i] = canvas.pixels[i + 1] = canvas.pixels[i + 2] = 255;
    }
    // A block wider than the canvas makes spare negative and is cropped. Centred, a 120 pixel
    // block on a 100 pixel canvas gives left = -10, so x0 = 0 and x1 = 100, and the copy below
    // starts at column 10 of the block.
    const int spare = width - block.width;
    const int left = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Center ? spare / 2 : spare;
    const int x0 = std::max(0, left), x1 = std::min(width, left + block.width);
    const int rows = std::min(height, block.height);
    // With no column in common the canvas stays clear. Going on could turn a negative width into a
    // huge byte count for memcpy.
    if (x1 <= x0) return canvas;
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* from = block.pixels.data() +
                                   (static_cast<std::size_t>(y) * static_cast<std::size_t>(block.width) +
                                    static_cast<std::size_t>(x0 - left)) * 4;
        std::uint8_t* to = canvas.pixels.data() +
                           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x0)) * 4;
        std::memcpy(to, from, static_cast<std::size_t>(x1 - x0) * 4);
    }
    return canvas;
}

} // namespace

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                             Size dimensions, TextAlignment alignment)
{
    auto* label = new TextLabel();
    return autoreleased(label, label->initWithString(text, fontName, fontSize, dimensions, alignment));
}

bool TextLabel::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                               Size dimensions, TextAlignment alignment)
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    alignment_ = alignment;
    render();
    return true;
}

TextLabel::~TextLabel()
{
    if (texture_ != nullptr) texture_->release();
}

void TextLabel::setString(const std::string& text)
{
    // An unchanged text keeps its texture, so setting the same string repeatedly costs no new
    // rendering.
    if (text == text_) return;
    text_ = text;
    render();
}

void TextLabel::setFontName(const std::string& fontName)
{
    fontName_ = fontName;
    render();
}

void TextLabel::setFontSize(float size)
{
    fontSize_ = size;
    render();
}

void TextLabel::setDimensions(Size dimensions)
{
    dimensions_ = dimensions;
    render();
}

void TextLabel::setHorizontalAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    render();
}

void TextLabel::render()
{
    // The old texture goes before the early returns below, so an empty text or a missing font
    // leaves nothing to draw and the content size at the given dimensions.
    if (texture_ != nullptr) texture_->release();
    texture_ = nullptr;
    setNeedsRedraw();
    setContentSize(dimensions_);
    if (text_.empty()) return;

    const float scale = Director::getInstance()->getContentScaleFactor();
    // The font is opened in whole pixels and never below 1: 12 points at scale 2 ask for 24.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    const auto face = FontMap::getInstance()->resolve(fontName_); // logged when none
    if (!face) return;

    const int fixedWidth = static_cast<int>(std::lround(dimensions_.width * scale));
    const int fixedHeight = static_cast<int>(std::lround(dimensions_.height * scale));
    const RgbaImage block = renderTextBlock(text_, *face, pixelSize, std::max(0, fixedWidth), alignment_);
    if (block.empty()) return; // logged
    const int width = fixedWidth > 0 ? fixedWidth : block.width;
    const int height = fixedHeight > 0 ? fixedHeight : block.height;
    texture_ = Texture::createWithImage(placeOnCanvas(block, width, height, alignment_), "text \"" + text_ + "\"");
    // The label holds its own reference, given back by the next render or by the destructor.
    if (texture_ != nullptr) texture_->retain();
    // The size in points is taken back from the rounded pixels, so the quad matches the texture: a
    // width of 100.3 points at scale 2 becomes 201 pixels and then 100.5 points.
    setContentSize(Size(static_cast<float>(width) / scale, static_cast<float>(height) / scale));
}

void TextLabel::draw(RenderContext& context, const NodeRenderState& state)
{
    if (texture_ == nullptr) return;
    addQuad(context, state, texture_, Rect(Vec2(), texture_->getPixelSize()), Rect(Vec2(), getContentSize()));
}

void TextLabel::describe(JsonWriter& json) const
{
    Node::describe(json);
    json.value("text", text_);
    json.value("font", fontName_);
    json.value("fontSize", static_cast<double>(fontSize_));
}

} // namespace engine
