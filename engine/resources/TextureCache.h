#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace engine {

class FileSystem;
class Texture;

// Textures by name, loaded once. The cache holds one reference to each
// texture; sprites and frames that use a texture hold their own, so a texture
// removed from the cache lives on until the last user lets go.
class TextureCache {
public:
    // The process-wide cache, finding files through FileSystem::getInstance().
    static TextureCache* getInstance();
    static void destroyInstance();

    // A cache of its own over `files`.
    explicit TextureCache(const FileSystem& files);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of an image asset, loaded through the search paths on first
    // use. Missing or undecodable file: logged, null.
    Texture* addImage(const std::string& name);
    // Caches a texture made elsewhere under `key` (replacing any other).
    void addTexture(const std::string& key, Texture* texture);
    // The cached texture for `name` (as given to addImage or addTexture), or
    // null; never loads.
    Texture* textureForKey(const std::string& name) const;

    // Drops the cache's reference to one texture; false when not cached.
    bool removeTexture(const std::string& name);
    bool removeTexture(const Texture* texture);
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void clear();
    std::size_t count() const { return textures_.size(); }

private:
    TextureCache() = default;
    const FileSystem& files() const;

    const FileSystem* files_ = nullptr; // null: the process-wide one, looked up at each use
    std::map<std::string, Texture*> textures_;
};

} // namespace engine
