#include "engine/ui/TextLabel.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/JsonWriter.h"
#include "engine/ui/FontMap.h"
#include "engine/ui/TtfFontCache.h"

namespace engine {

namespace {

int wrappedAlign(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// The text block placed on a canvas of the label's own size (the block may
// be narrower than a fixed width, or taller than a fixed height: cut off).
SDL_Surface* placeOnCanvas(SDL_Surface* block, int width, int height, TextAlignment alignment)
{
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (canvas == nullptr) return nullptr;
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    const int spare = width - block->w;
    SDL_Rect at{alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Center ? spare / 2 : spare,
                0, block->w, block->h};
    SDL_SetSurfaceBlendMode(block, SDL_BLENDMODE_NONE); // copy the glyphs' alpha as it is
    SDL_BlitSurface(block, nullptr, canvas, &at);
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
    if (texture_ != nullptr) texture_->release();
    texture_ = nullptr;
    setNeedsRedraw();
    setContentSize(dimensions_);
    if (text_.empty()) return;

    const float scale = Director::getInstance()->getContentScaleFactor();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    const auto face = FontMap::getInstance()->resolve(fontName_); // logged when none
    TTF_Font* font = face ? TtfFontCache::getInstance()->font(*face, pixelSize) : nullptr;
    if (font == nullptr) return;

    const int fixedWidth = static_cast<int>(std::lround(dimensions_.width * scale));
    const int fixedHeight = static_cast<int>(std::lround(dimensions_.height * scale));
    TTF_SetFontWrappedAlign(font, wrappedAlign(alignment_));
    SDL_Surface* block = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(0, fixedWidth)));
    if (block == nullptr) {
        ENGINE_LOG_ERROR("TextLabel: cannot render \"%s\" in \"%s\": %s", text_.c_str(), fontName_.c_str(),
                         TTF_GetError());
        return;
    }
    const int width = fixedWidth > 0 ? fixedWidth : block->w;
    const int height = fixedHeight > 0 ? fixedHeight : block->h;
    SDL_Surface* canvas = placeOnCanvas(block, width, height, alignment_);
    SDL_FreeSurface(block);
    if (canvas == nullptr) {
        ENGINE_LOG_ERROR("TextLabel: no memory for a %d x %d text picture", width, height);
        return;
    }
    texture_ = Texture::createWithSurface(canvas, "text \"" + text_ + "\"");
    SDL_FreeSurface(canvas);
    if (texture_ != nullptr) texture_->retain();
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
