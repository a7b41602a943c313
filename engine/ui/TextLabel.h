#pragma once

#include <string>

#include "engine/text/TextAlignment.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

// Text in a system font, rendered by the platform's font engine (TextRaster) into a texture at the content
// scale factor (sharp on the device) and drawn as one quad; its content size
// is in points. The font name ("Arial") is resolved through the FontMap to an
// installed font covering Japanese and Latin. Lines split at '\n' and are
// aligned left, centred or right across the label's width, which is the
// widest line, or the given dimensions' width when one is set (the text is
// then wrapped to it; a fixed height cuts off what does not fit below). The glyphs are rendered white; the node's colour
// (setColor) tints them. Anchor (0.5, 0.5). A font that cannot be found or
// opened gives an empty label (logged).
class TextLabel : public Node {
public:
    static TextLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                             Size dimensions = {}, TextAlignment alignment = TextAlignment::Left);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        Size dimensions, TextAlignment alignment);
    const char* className() const override { return "TextLabel"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // A width of 0 means as wide as the text; a height of 0 as tall as it.
    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return alignment_; }

    // The rendered text; null when the label is empty or has no font.
    Texture* getTexture() const { return texture_; }

    void draw(RenderContext& context, const NodeRenderState& state) override;
    Rect getDrawnRect() const override { return Rect(Vec2(), getContentSize()); }
    void describe(JsonWriter& json) const override;

    ~TextLabel() override;

protected:
    TextLabel() = default;

private:
    void render();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.f;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Left;
    Texture* texture_ = nullptr; // retained
};

} // namespace engine
