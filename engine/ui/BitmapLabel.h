#pragma once

#include <string>
#include <vector>

#include "engine/text/TextAlignment.h"
#include "engine/scene/Node.h"

namespace engine {

struct LoadedBitmapFont;
class Texture;

// Text drawn with a bitmap font (.fnt, AngelCode BMFont text format). Its
// content size comes from the glyph advances and the line height, in points
// (font pixels divided by the content scale factor); lines split at '\n' and
// are aligned across the widest. Anchor (0.5, 0.5). Characters the font has
// no glyph for are skipped (one log line per text). A missing or malformed
// font gives an empty label (logged), never a null one.
class BitmapLabel : public Node {
public:
    static BitmapLabel* create(const std::string& text, const std::string& fontFile,
                               TextAlignment alignment = TextAlignment::Left);
    bool initWithString(const std::string& text, const std::string& fontFile,
                        TextAlignment alignment);
    const char* className() const override { return "BitmapLabel"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    const std::string& getFontFile() const { return fontFile_; }
    // False when the font could not be loaded (the label stays empty).
    bool hasFont() const { return font_ != nullptr; }

    // One glyph as laid out: its page picture, its pixels there, and where it
    // lies in the label's own space (points).
    struct Quad {
        const Texture* texture;
        Rect source;
        Rect local;
    };
    const std::vector<Quad>& getQuads() const { return quads_; }

    void draw(RenderContext& context, const NodeRenderState& state) override;
    // The glyphs' box, which may reach past the content size (overhangs).
    Rect getDrawnRect() const override { return drawnRect_; }
    void describe(JsonWriter& json) const override;

    ~BitmapLabel() override;

protected:
    BitmapLabel() = default;

private:
    void layout();
    // Gets (and retains) the font's page pictures; false when one is missing.
    bool loadPages();
    void releasePages();

    std::string text_;
    std::string fontFile_;
    TextAlignment alignment_ = TextAlignment::Left;
    const LoadedBitmapFont* font_ = nullptr; // owned by the cache
    std::vector<Texture*> pages_;            // retained
    std::vector<Quad> quads_;
    Rect drawnRect_; // around quads_
};

} // namespace engine
