/*
 * Opens font faces on first request and hands back the same parsed face afterwards, from one
 * instance made on first use. Entries are keyed by path and face index, so two faces of one
 * collection file each hold their own copy of its bytes. The pointers returned belong to the cache
 * and dangle after destroyInstance().
 */
#include "engine/web/StbFontCache.h"

#include <stb_truetype.h>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
StbFontCache* g_instance = nullptr;
} // namespace

StbFontCache* StbFontCache::getInstance()
{
    if (g_instance == nullptr) g_instance = new StbFontCache();
    return g_instance;
}

void StbFontCache::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

StbFontCache::~StbFontCache() = default;

const stbtt_fontinfo* StbFontCache::face(const FontFace& face)
{
    const auto key = std::make_pair(face.path, face.index);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second ? it->second->info.get() : nullptr;
    std::unique_ptr<Entry> entry;
    if (const auto text = FileSystem::readPath(face.path)) { // logged when it cannot be read
        entry = std::make_unique<Entry>();
        // stb_truetype keeps a pointer into these bytes, not a copy, so they must stay unchanged
        // as long as `info` is used.
        entry->bytes.assign(text->begin(), text->end());
        entry->info = std::make_unique<stbtt_fontinfo>();
        const int offset = stbtt_GetFontOffsetForIndex(entry->bytes.data(), face.index);
        if (offset < 0 || !stbtt_InitFont(entry->info.get(), entry->bytes.data(), offset)) {
            ENGINE_LOG_ERROR("TextLabel: \"%s\" has no font face %d that stb_truetype reads", face.path.c_str(),
                             face.index);
            entry.reset();
        }
    }
    const stbtt_fontinfo* info = entry ? entry->info.get() : nullptr;
    faces_.emplace(key, std::move(entry));
    return info;
}

} // namespace engine
