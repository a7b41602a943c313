/*
 * Keeps sprite frames by name, each with one reference of the cache's own and the sheet it came
 * from. Loading a sheet reads its plist, gets the picture from the texture cache, checks each
 * frame against the real picture and puts it in the map through store(). Removal by sheet, by name
 * or for lack of other users goes through erase(), which gives the reference back.
 * prefetchSheets() touches no cache: it only hands picture paths to ImagePrefetch, so it can run
 * before any instance exists.
 */
#include "engine/resources/FrameCache.h"

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/base/PlistReader.h"
#include "engine/base/SpriteSheet.h"
#include "engine/base/Value.h"
#include "engine/resources/ImagePrefetch.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {
FrameCache* g_instance = nullptr;
} // namespace

FrameCache* FrameCache::getInstance()
{
    if (g_instance == nullptr) g_instance = new FrameCache();
    return g_instance;
}

void FrameCache::destroyInstance()
{
    // Pointers from an earlier getInstance() dangle after this; the next call makes a new, empty
    // cache.
    delete g_instance;
    g_instance = nullptr;
}

FrameCache::FrameCache(TextureCache& textures, const FileSystem& files) : textures_(&textures), files_(&files) {}

TextureCache& FrameCache::textures() const { return textures_ ? *textures_ : *TextureCache::getInstance(); }

const FileSystem& FrameCache::files() const { return files_ ? *files_ : *FileSystem::getInstance(); }

FrameCache::~FrameCache() { clear(); }

bool FrameCache::addFramesWithFile(const std::string& plistName)
{
    // Only a sheet that loaded is remembered, so one that failed is tried again on the next call.
    if (isSheetLoaded(plistName)) return true;
    const std::string path = files().fullPathFor(plistName);
    if (path.empty()) {
        ENGINE_LOG_ERROR("FrameCache: no sprite sheet \"%s\"", plistName.c_str());
        return false;
    }
    const Value sheet = PlistReader::readPath(path);
    if (sheet.isNull()) {
        ENGINE_LOG_ERROR("FrameCache: sprite sheet \"%s\" cannot be read", plistName.c_str());
        return false;
    }
    return loadSheet(plistName, sheet);
}

void FrameCache::prefetchSheets(const std::vector<std::string>& plistNames, const FileSystem& files)
{
    std::vector<std::string> pictures;
    for (const std::string& plistName : plistNames) {
        if (!files.exists(plistName)) continue;
        const std::optional<SpriteSheet> sheet =
            SpriteSheet::read(PlistReader::readPath(files.fullPathFor(plistName)), plistName);
        if (!sheet || !files.exists(sheet->texture)) continue;
        // ImagePrefetch::take() compares whole path strings, so the full path is queued, not the
        // name given in the sheet.
        pictures.push_back(files.fullPathFor(sheet->texture));
    }
    ImagePrefetch::start(pictures);
}

bool FrameCache::loadSheet(const std::string& plistName, const Value& list)
{
    const std::optional<SpriteSheet> sheet = SpriteSheet::read(list, plistName);
    if (!sheet) return false;
    Texture* texture = textures().addImage(sheet->texture);
    if (!texture) {
        ENGINE_LOG_ERROR("FrameCache: sprite sheet \"%s\": its picture \"%s\" cannot be loaded",
                         plistName.c_str(), sheet->texture.c_str());
        return false;
    }
    // Only a warning: the frames are checked against the texture's real size below, so a sheet
    // that claims 512 x 512 for a 256 x 256 picture still loads the frames that fit in 256 x 256.
    if (sheet->width != texture->getPixelWidth() || sheet->height != texture->getPixelHeight()) {
        ENGINE_LOG_WARN("FrameCache: sprite sheet \"%s\" gives its picture as %d x %d but \"%s\" is %d x %d",
                        plistName.c_str(), sheet->width, sheet->height, sheet->texture.c_str(),
                        texture->getPixelWidth(), texture->getPixelHeight());
    }
    for (const SpriteSheet::Frame& frame : sheet->frames) addSheetFrame(plistName, frame, texture);
    // Reached even if some frames were refused: the sheet counts as loaded, and asking for it
    // again does not retry them.
    sheets_.insert(plistName);
    return true;
}

void FrameCache::addSheetFrame(const std::string& plistName, const SpriteSheet::Frame& frame, Texture* texture)
{
    if (!frame.liesInside(texture->getPixelWidth(), texture->getPixelHeight())) {
        ENGINE_LOG_ERROR("FrameCache: sprite sheet \"%s\": frame \"%s\" (%d, %d, %d x %d) does not lie inside "
                         "its %d x %d picture; refused",
                         plistName.c_str(), frame.name.c_str(), frame.x, frame.y, frame.width, frame.height,
                         texture->getPixelWidth(), texture->getPixelHeight());
        return;
    }
    const Rect r(static_cast<float>(frame.x), static_cast<float>(frame.y), static_cast<float>(frame.width),
                 static_cast<float>(frame.height));
    // When the sheet records opacity, it is passed on and the pixels are not scanned; otherwise
    // SpriteFrame works it out from them.
    SpriteFrame* made = frame.opaque ? SpriteFrame::create(texture, r, frame.name, *frame.opaque)
                                     : SpriteFrame::create(texture, r, frame.name);
    if (made) store(frame.name, made, plistName);
}

void FrameCache::store(const std::string& name, SpriteFrame* frame, const std::string& sheet)
{
    frame->retain(); // before any release below, in case it is the same frame
    // A new name gets an empty entry here, whose null frame skips the warning and the release.
    Entry& entry = frames_[name];
    if (entry.frame) {
        // A sheet replacing its own frame is silent. Frames added singly all have "" as their
        // sheet, so the second test is what makes replacing one of them by another warn.
        if (entry.sheet != sheet || sheet.empty()) {
            ENGINE_LOG_WARN("FrameCache: frame \"%s\" of \"%s\" replaces the one of \"%s\"", name.c_str(),
                            sheet.c_str(), entry.sheet.c_str());
        }
        entry.frame->release();
    }
    entry.frame = frame;
    // The name now belongs to the new sheet: if A and then B supply "ok", removing A leaves B's
    // frame, and A's does not come back when B is removed.
    entry.sheet = sheet;
}

bool FrameCache::isSheetLoaded(const std::string& plistName) const { return sheets_.count(plistName) != 0; }

void FrameCache::addFrame(const std::string& name, SpriteFrame* frame)
{
    if (!frame) {
        ENGINE_LOG_ERROR("FrameCache: no frame given for \"%s\"", name.c_str());
        return;
    }
    store(name, frame, "");
}

SpriteFrame* FrameCache::frameByName(const std::string& name) const
{
    const auto it = frames_.find(name);
    if (it == frames_.end()) {
        ENGINE_LOG_ERROR("FrameCache: no frame \"%s\"", name.c_str());
        return nullptr;
    }
    // The cache's reference is not passed on: a caller that keeps the frame past its removal from
    // the cache must retain it.
    return it->second.frame;
}

bool FrameCache::hasFrame(const std::string& name) const { return frames_.count(name) != 0; }

FrameCache::Frames::iterator FrameCache::erase(Frames::iterator it)
{
    // The pointer is saved before its entry goes, and the release comes last, since it may destroy
    // the frame and in turn its texture; by then the map no longer names the frame.
    SpriteFrame* frame = it->second.frame;
    it = frames_.erase(it);
    frame->release();
    return it;
}

void FrameCache::removeFramesFromFile(const std::string& plistName)
{
    if (sheets_.erase(plistName) == 0) {
        ENGINE_LOG_WARN("FrameCache: sprite sheet \"%s\" is not loaded; nothing to remove", plistName.c_str());
    }
    // Entries are erased during the walk, so the loop goes on from the iterator erase() returns;
    // the one passed in is invalid by then.
    for (auto it = frames_.begin(); it != frames_.end();) {
        it = it->second.sheet == plistName ? erase(it) : std::next(it);
    }
}

void FrameCache::removeFrame(const std::string& name)
{
    const auto it = frames_.find(name);
    if (it != frames_.end()) erase(it);
}

void FrameCache::removeUnusedFrames()
{
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the reference taken in store(), so nobody else holds the frame.
        it = it->second.frame->referenceCount() == 1 ? erase(it) : std::next(it);
    }
}

void FrameCache::clear()
{
    // The map is emptied before the first release, so whatever a frame's destruction sets off
    // finds an empty cache, not entries with released frames.
    Frames old;
    old.swap(frames_);
    sheets_.clear();
    for (auto& [name, entry] : old) entry.frame->release();
}

} // namespace engine
