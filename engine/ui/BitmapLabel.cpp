/*
 * Turns a string into textured quads from a bitmap font and draws them as one node. Initialization
 * takes the font from the cache, retains its page pictures and runs layout(), which rebuilds the
 * quads, the drawn rectangle and the content size; a new text or alignment runs it again. draw()
 * just replays the stored quads. These hold plain texture pointers, kept alive by the references
 * in pages_ until the label is destroyed.
 */
#include "engine/ui/BitmapLabel.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/JsonWriter.h"
#include "engine/text/BitmapTextLayout.h"
#include "engine/ui/BitmapFontCache.h"

namespace engine {

namespace {

std::string describeCodes(const std::vector<std::uint32_t>& codes)
{
    std::string text;
    for (std::uint32_t c : codes) {
        // The longest piece takes 12 bytes: a space, "U+", eight hex digits and the terminator.
        // 0x41 and 0x3042 together give "U+0041 U+3042".
        char buf[16];
        std::snprintf(buf, sizeof buf, "%sU+%04X", text.empty() ? "" : " ", static_cast<unsigned>(c));
        text += buf;
    }
    return text;
}

} // namespace

BitmapLabel* BitmapLabel::create(const std::string& text, const std::string& fontFile,
                                 TextAlignment alignment)
{
    auto* label = new BitmapLabel();
    return autoreleased(label, label->initWithString(text, fontFile, alignment));
}

bool BitmapLabel::initWithString(const std::string& text, const std::string& fontFile,
                                 TextAlignment alignment)
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    fontFile_ = fontFile;
    alignment_ = alignment;
    font_ = BitmapFontCache::getInstance()->load(fontFile); // null: logged, label stays empty
    // A font without all its pages counts as no font, so layout() can index pages_ by a glyph's
    // page number without a check.
    if (font_ != nullptr && !loadPages()) font_ = nullptr;
    text_ = text;
    layout();
    return true;
}

BitmapLabel::~BitmapLabel() { releasePages(); }

bool BitmapLabel::loadPages()
{
    for (std::size_t i = 0; i < font_->pagePaths.size(); ++i) {
        Texture* page = BitmapFontCache::pageTexture(*font_, i);
        if (page == nullptr) {
            ENGINE_LOG_ERROR("BitmapLabel: page %zu of \"%s\" cannot be loaded; the label stays empty",
                             i, fontFile_.c_str());
            // Gives back the pages already retained: if page 2 fails, pages 0 and 1 are released
            // here.
            releasePages();
            return false;
        }
        // The label's own reference keeps the picture alive for the quads even if the TextureCache
        // is emptied.
        page->retain();
        pages_.push_back(page);
    }
    return true;
}

void BitmapLabel::releasePages()
{
    for (Texture* page : pages_) page->release();
    pages_.clear();
}

void BitmapLabel::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    layout();
}

void BitmapLabel::setAlignment(TextAlignment alignment)
{
    if (alignment == alignment_) return;
    alignment_ = alignment;
    layout();
}

void BitmapLabel::layout()
{
    // Cleared before the early return below, so a text that becomes empty leaves no old quads or
    // rectangle behind.
    quads_.clear();
    drawnRect_ = Rect();
    setNeedsRedraw();
    drawnRectChanged();
    if (font_ == nullptr || text_.empty()) {
        setContentSize(Size());
        return;
    }
    const float scale = Director::getInstance()->getContentScaleFactor();
    // At a scale factor of 2, 30 font pixels become 15 points. Only the local rectangle is
    // converted; the source rectangle stays in picture pixels.
    const auto points = [scale](std::int64_t pixels) { return static_cast<float>(pixels) / scale; };
    const BitmapTextLayout laid = layoutBitmapText(font_->font, text_, alignment_);
    for (const BitmapTextLayout::Glyph& g : laid.glyphs) {
        quads_.push_back(Quad{pages_[static_cast<std::size_t>(g.page)],
                              Rect(static_cast<float>(g.x), static_cast<float>(g.y), static_cast<float>(g.width),
                                   static_cast<float>(g.height)),
                              Rect(points(g.left), points(g.bottom), points(g.width), points(g.height))});
        drawnRect_ = drawnRect_.unionWith(quads_.back().local);
    }
    if (!laid.missing.empty()) {
        ENGINE_LOG_WARN("BitmapLabel: font \"%s\" has no glyph for %s in \"%s\"; skipped",
                        fontFile_.c_str(), describeCodes(laid.missing).c_str(), text_.c_str());
    }
    setContentSize(Size(points(laid.width), points(laid.height)));
}

void BitmapLabel::draw(RenderContext& context, const NodeRenderState& state)
{
    for (const Quad& q : quads_) addQuad(context, state, q.texture, q.source, q.local);
}

void BitmapLabel::describe(JsonWriter& json) const
{
    Node::describe(json);
    json.value("text", text_);
    json.value("font", fontFile_);
}

} // namespace engine
