#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/SpriteSheet.h"

namespace engine {

class FileSystem;
class SpriteFrame;
class Texture;
class TextureCache;
class Value;

// Sprite frames by name, filled from sprite sheets (docs/sprite-sheet-format.md).
// Each screen adds its sheet when it is built and removes it when it goes; the
// cache remembers which sheet each frame came from.
class FrameCache {
public:
    // The process-wide cache over TextureCache::getInstance() and
    // FileSystem::getInstance().
    static FrameCache* getInstance();
    static void destroyInstance();

    // A cache of its own over `textures` and `files`.
    FrameCache(TextureCache& textures, const FileSystem& files);
    ~FrameCache();
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    // Adds every frame of the sheet `plistName` (found through the search
    // paths), loading its texture through the texture cache. A sheet already
    // loaded is not loaded again. False (logged, naming the file) when the
    // list or its picture is missing or malformed; frames that lie outside
    // the picture are refused one by one and the others load.
    bool addFramesWithFile(const std::string& plistName);
    // Starts decoding the pictures of these sheets, found through `files`
    // (the search paths the launch will set), on threads of their own
    // (ImagePrefetch), for addFramesWithFile to find ready later: what the
    // first screen needs, asked for before the platform makes its window.
    // Sheets that cannot be read are left to addFramesWithFile to report.
    static void prefetchSheets(const std::vector<std::string>& plistNames, const FileSystem& files);
    bool isSheetLoaded(const std::string& plistName) const;

    // Adds one frame under `name`, replacing any frame of that name.
    void addFrame(const std::string& name, SpriteFrame* frame);
    // The frame called `name`; null and a log line naming it when absent.
    SpriteFrame* frameByName(const std::string& name) const;
    bool hasFrame(const std::string& name) const;

    // Removes the frames that were added from the sheet `plistName`.
    void removeFramesFromFile(const std::string& plistName);
    void removeFrame(const std::string& name);
    // Removes the frames nothing but the cache holds.
    void removeUnusedFrames();
    void clear();
    std::size_t count() const { return frames_.size(); }

private:
    struct Entry {
        SpriteFrame* frame = nullptr;
        std::string sheet; // "" for frames added one by one
    };
    using Frames = std::map<std::string, Entry>;

    bool loadSheet(const std::string& plistName, const Value& list);
    void addSheetFrame(const std::string& plistName, const SpriteSheet::Frame& frame, Texture* texture);
    void store(const std::string& name, SpriteFrame* frame, const std::string& sheet);
    Frames::iterator erase(Frames::iterator it);

    FrameCache() = default;
    TextureCache& textures() const;
    const FileSystem& files() const;

    // Null: the process-wide ones, looked up at each use.
    TextureCache* textures_ = nullptr;
    const FileSystem* files_ = nullptr;
    Frames frames_;
    std::set<std::string> sheets_;
};

} // namespace engine
