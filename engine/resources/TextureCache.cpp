/*
 * Maps names to textures, with one reference held per entry. A load by name tries the map first,
 * then resolves a path and decodes the file. Removal takes the entry out before its release, which
 * may destroy the texture.
 */
#include "engine/resources/TextureCache.h"

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/resources/Texture.h"

namespace engine {

namespace {
TextureCache* g_instance = nullptr;
} // namespace

TextureCache* TextureCache::getInstance()
{
    if (g_instance == nullptr) g_instance = new TextureCache();
    return g_instance;
}

void TextureCache::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

TextureCache::TextureCache(const FileSystem& files) : files_(&files) {}

const FileSystem& TextureCache::files() const { return files_ ? *files_ : *FileSystem::getInstance(); }

TextureCache::~TextureCache() { clear(); }

Texture* TextureCache::addImage(const std::string& name)
{
    if (Texture* cached = textureForKey(name)) return cached;
    const std::string path = files().fullPathFor(name);
    // A failed lookup or decode stores nothing, so the next call with that name tries again.
    if (path.empty()) {
        ENGINE_LOG_ERROR("TextureCache: no image \"%s\"", name.c_str());
        return nullptr;
    }
    Texture* texture = Texture::createWithFile(path);
    if (!texture) return nullptr;
    texture->retain();
    textures_[name] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture* texture)
{
    if (!texture) {
        ENGINE_LOG_ERROR("TextureCache: no texture given for \"%s\"", key.c_str());
        return;
    }
    texture->retain(); // before the release below, in case it is the same texture
    Texture*& slot = textures_[key];
    if (slot) slot->release();
    slot = texture;
}

Texture* TextureCache::textureForKey(const std::string& name) const
{
    const auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

bool TextureCache::removeTexture(const std::string& name)
{
    const auto it = textures_.find(name);
    if (it == textures_.end()) return false;
    Texture* texture = it->second;
    textures_.erase(it);
    texture->release();
    return true;
}

// One texture can sit under several keys, each entry with its own reference, so the loop goes on
// after a match: cached as "a" and "b", it is released twice.
bool TextureCache::removeTexture(const Texture* texture)
{
    bool found = false;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second == texture) {
            Texture* t = it->second;
            it = textures_.erase(it);
            t->release();
            found = true;
        } else {
            ++it;
        }
    }
    return found;
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is this entry's own reference. A texture cached under two keys counts at
        // least 2 and stays, even when nobody else uses it.
        if (it->second->referenceCount() == 1) {
            Texture* t = it->second;
            it = textures_.erase(it);
            t->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::clear()
{
    // The swap empties the member first, so code run by a release finds an empty map and cannot
    // disturb the loop.
    std::map<std::string, Texture*> old;
    old.swap(textures_);
    for (auto& [key, texture] : old) texture->release();
}

} // namespace engine
