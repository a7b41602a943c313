/*
 * Keeps bitmap fonts parsed once per file name and hands out pointers into that store. On the
 * first request for a name, load() runs read(), which finds and parses the file, settles where
 * each page picture lies and lets fitGlyphsToPages() drop the glyphs outside the real pictures.
 * Pictures come through pageTexture(), for that check as well as for labels. A returned pointer
 * holds until purge() or destroyInstance(), so its users must let go of it before either call.
 */
#include "engine/ui/BitmapFontCache.h"

#include <filesystem>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
BitmapFontCache* g_instance = nullptr;
} // namespace

BitmapFontCache* BitmapFontCache::getInstance()
{
    if (g_instance == nullptr) g_instance = new BitmapFontCache();
    return g_instance;
}

void BitmapFontCache::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

const LoadedBitmapFont* BitmapFontCache::load(const std::string& file)
{
    auto it = fonts_.find(file);
    // A failed read is stored too, as null, so the next request returns at once without reading or
    // logging again. Each font sits behind its own unique_ptr, so later inserts leave earlier
    // pointers valid.
    if (it == fonts_.end()) it = fonts_.emplace(file, read(file)).first;
    return it->second.get();
}

std::unique_ptr<LoadedBitmapFont> BitmapFontCache::read(const std::string& file)
{
    const std::string path = FileSystem::getInstance()->fullPathFor(file);
    if (path.empty()) {
        ENGINE_LOG_ERROR("BitmapFont: font file \"%s\" not found; its labels stay empty", file.c_str());
        return nullptr;
    }
    const auto text = FileSystem::readPath(path);
    auto font = std::make_unique<LoadedBitmapFont>();
    font->file = file;
    std::string error;
    // An unreadable file skips the parser and leaves error empty, which is how the message below
    // picks "cannot be read".
    if (!text || !parseBitmapFont(*text, file, font->font, error)) {
        ENGINE_LOG_ERROR("BitmapFont: %s; its labels stay empty",
                         error.empty() ? (file + ": cannot be read").c_str() : error.c_str());
        return nullptr;
    }
    for (const std::string& page : font->font.pages) {
        if (!page.empty() && !FileSystem::isSafeName(page)) {
            ENGINE_LOG_ERROR("BitmapFont: %s names page \"%s\", which is not a plain relative name; "
                             "its labels stay empty", file.c_str(), page.c_str());
            return nullptr;
        }
        const std::string beside = (fs::path(path).parent_path() / page).string();
        std::error_code ec;
        // Pushed for empty names too, so that pagePaths stays indexed by page number. For
        // /data/x.fnt, page "a.png" becomes /data/a.png if that file exists, else stays "a.png".
        font->pagePaths.push_back(!page.empty() && fs::is_regular_file(beside, ec) ? beside : page);
    }
    if (!fitGlyphsToPages(*font)) return nullptr;
    return font;
}

bool BitmapFontCache::fitGlyphsToPages(LoadedBitmapFont& font)
{
    for (std::size_t page = 0; page < font.pagePaths.size(); ++page) {
        if (font.pagePaths[page].empty()) continue; // no glyph can name a page the file left out
        const Texture* picture = pageTexture(font, page);
        if (picture == nullptr) {
            ENGINE_LOG_ERROR("BitmapFont: %s: the picture \"%s\" of page %zu cannot be loaded; its labels "
                             "stay empty", font.file.c_str(), font.pagePaths[page].c_str(), page);
            return false;
        }
        const auto removed = font.font.removeGlyphsOutside(page, picture->getPixelWidth(), picture->getPixelHeight());
        if (!removed.empty()) {
            ENGINE_LOG_ERROR("BitmapFont: %s: %zu glyph(s) of page %zu lie outside its %d x %d picture \"%s\" "
                             "(first: char %u); refused, labels skip them",
                             font.file.c_str(), removed.size(), page, picture->getPixelWidth(),
                             picture->getPixelHeight(), font.pagePaths[page].c_str(), removed.front());
        }
    }
    return true;
}

Texture* BitmapFontCache::pageTexture(const LoadedBitmapFont& font, std::size_t page)
{
    if (page >= font.pagePaths.size() || font.pagePaths[page].empty()) return nullptr;
    const std::string& where = font.pagePaths[page];
    TextureCache& cache = *TextureCache::getInstance();
    if (!fs::path(where).is_absolute()) return cache.addImage(where); // logged when missing
    // An absolute path is its own cache key, looked up before loading and registered after, so
    // labels share one texture while the cache holds it.
    if (Texture* cached = cache.textureForKey(where)) return cached;
    Texture* texture = Texture::createWithFile(where);
    if (texture != nullptr) cache.addTexture(where, texture);
    return texture;
}

} // namespace engine
