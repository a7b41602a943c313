#include "engine/ui/BitmapLabel.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/JsonWriter.h"
#include "engine/ui/BitmapFontCache.h"

namespace engine {

namespace {

std::vector<std::vector<std::uint32_t>> splitLines(const std::vector<std::uint32_t>& codes)
{
    std::vector<std::vector<std::uint32_t>> lines(1);
    for (std::uint32_t c : codes) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// Pixels the pen moves over one line (glyphs the font lacks count nothing).
int lineWidth(const BitmapFont& font, const std::vector<std::uint32_t>& line)
{
    int pen = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const BitmapGlyph* g = font.glyph(line[i]);
        if (g == nullptr) continue;
        pen += g->xAdvance + (i > 0 ? font.kerning(line[i - 1], line[i]) : 0);
    }
    return pen;
}

std::string describeCodes(const std::vector<std::uint32_t>& codes)
{
    std::string text;
    for (std::uint32_t c : codes) {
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
            releasePages();
            return false;
        }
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
    quads_.clear();
    setNeedsRedraw();
    if (font_ == nullptr || text_.empty()) {
        setContentSize(Size());
        return;
    }
    const BitmapFont& font = font_->font;
    const float scale = Director::getInstance()->getContentScaleFactor();
    const auto lines = splitLines(decodeUtf8(text_));
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, lineWidth(font, line));
    const int height = font.lineHeight * static_cast<int>(lines.size());

    std::vector<std::uint32_t> missing;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const auto& line = lines[row];
        const int spare = widest - lineWidth(font, line);
        int pen = alignment_ == TextAlignment::Left ? 0 : alignment_ == TextAlignment::Center ? spare / 2 : spare;
        const int lineTop = static_cast<int>(row) * font.lineHeight; // from the label's top
        for (std::size_t i = 0; i < line.size(); ++i) {
            const BitmapGlyph* g = font.glyph(line[i]);
            if (g == nullptr) {
                if (std::find(missing.begin(), missing.end(), line[i]) == missing.end()) missing.push_back(line[i]);
                continue;
            }
            if (i > 0) pen += font.kerning(line[i - 1], line[i]);
            if (g->width > 0 && g->height > 0) {
                const float x = static_cast<float>(pen + g->xOffset);
                const float y = static_cast<float>(height - lineTop - g->yOffset - g->height);
                quads_.push_back(Quad{pages_[static_cast<std::size_t>(g->page)],
                                      Rect(static_cast<float>(g->x), static_cast<float>(g->y),
                                           static_cast<float>(g->width), static_cast<float>(g->height)),
                                      Rect(x / scale, y / scale, static_cast<float>(g->width) / scale,
                                           static_cast<float>(g->height) / scale)});
            }
            pen += g->xAdvance;
        }
    }
    if (!missing.empty()) {
        ENGINE_LOG_WARN("BitmapLabel: font \"%s\" has no glyph for %s in \"%s\"; skipped",
                        fontFile_.c_str(), describeCodes(missing).c_str(), text_.c_str());
    }
    setContentSize(Size(static_cast<float>(widest) / scale, static_cast<float>(height) / scale));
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
