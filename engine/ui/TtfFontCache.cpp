/*
 * Opens SDL2_ttf fonts on demand and keeps them in a map until purge. A request looks in the map
 * first, then loads and starts the library if needed, then opens the font.
 */
#include "engine/ui/TtfFontCache.h"

#include "engine/base/Log.h"
#include "engine/ui/TtfLibrary.h"

namespace engine {

namespace {
TtfFontCache* g_instance = nullptr;
} // namespace

TtfFontCache* TtfFontCache::getInstance()
{
    if (g_instance == nullptr) g_instance = new TtfFontCache();
    return g_instance;
}

void TtfFontCache::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

TtfFontCache::~TtfFontCache() { purge(); }

_TTF_Font* TtfFontCache::font(const FontFace& face, int pixelSize)
{
    const auto key = std::make_tuple(face.path, face.index, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string missing;
    if (!ttf_ && !(ttf_ = TtfLibrary::load(missing))) {
        ENGINE_LOG_ERROR("TextLabel: %s", missing.c_str());
        return nullptr;
    }
    if (ttf_->TTF_WasInit() == 0 && ttf_->TTF_Init() != 0) {
        ENGINE_LOG_ERROR("TextLabel: SDL_ttf cannot start: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* opened = ttf_->TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (opened == nullptr) {
        ENGINE_LOG_ERROR("TextLabel: cannot open font \"%s\" (face %d, %d px): %s", face.path.c_str(),
                         face.index, pixelSize, TTF_GetError());
    }
    // A failed open is stored as null too, so asking again returns null without another try or log
    // line. A library that fails to load or start returns earlier and leaves no entry.
    fonts_.emplace(key, opened);
    return opened;
}

void TtfFontCache::purge()
{
    if (!ttf_) return; // never loaded: no font was opened
    // Fonts must be closed before TTF_Quit shuts the library down. Pointers handed out earlier are
    // invalid after this.
    for (auto& [key, font] : fonts_) {
        if (font != nullptr) ttf_->TTF_CloseFont(font);
    }
    fonts_.clear();
    if (ttf_->TTF_WasInit() != 0) ttf_->TTF_Quit();
}

} // namespace engine
