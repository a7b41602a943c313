#include "engine/resources/FrameCache.h"

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/base/PlistReader.h"
#include "engine/base/Value.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {
constexpr const char* kSheetFormat = "slidora-sheet-1";
constexpr const char* kRectKeys[] = {"x", "y", "width", "height"};
FrameCache* g_instance = nullptr;
} // namespace

FrameCache* FrameCache::getInstance()
{
    if (g_instance == nullptr) g_instance = new FrameCache();
    return g_instance;
}

void FrameCache::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

FrameCache::FrameCache(TextureCache& textures, const FileSystem& files) : textures_(&textures), files_(&files) {}

TextureCache& FrameCache::textures() const { return textures_ ? *textures_ : *TextureCache::getInstance(); }

const FileSystem& FrameCache::files() const { return files_ ? *files_ : *FileSystem::getInstance(); }

FrameCache::~FrameCache() { clear(); }

bool FrameCache::addFramesWithFile(const std::string& plistName)
{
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

bool FrameCache::loadSheet(const std::string& plistName, const Value& sheet)
{
    const std::string format = sheet["format"].asString();
    if (format != kSheetFormat) {
        ENGINE_LOG_ERROR("FrameCache: sprite sheet \"%s\" has format \"%s\", not \"%s\"", plistName.c_str(),
                         format.c_str(), kSheetFormat);
        return false;
    }
    if (!sheet["frames"].isMap()) {
        ENGINE_LOG_ERROR("FrameCache: sprite sheet \"%s\" has no \"frames\" dictionary", plistName.c_str());
        return false;
    }
    const std::string textureName = sheet["texture"].asString();
    Texture* texture = textureName.empty() ? nullptr : textures().addImage(textureName);
    if (!texture) {
        ENGINE_LOG_ERROR("FrameCache: sprite sheet \"%s\": its picture \"%s\" cannot be loaded",
                         plistName.c_str(), textureName.c_str());
        return false;
    }
    const Value& size = sheet["size"];
    if (size["width"].asInt() != texture->getPixelWidth() || size["height"].asInt() != texture->getPixelHeight()) {
        ENGINE_LOG_WARN("FrameCache: sprite sheet \"%s\" gives its picture as %d x %d but \"%s\" is %d x %d",
                        plistName.c_str(), size["width"].asInt(), size["height"].asInt(), textureName.c_str(),
                        texture->getPixelWidth(), texture->getPixelHeight());
    }
    for (const auto& [name, rect] : sheet["frames"].asMap()) addSheetFrame(plistName, name, rect, texture);
    sheets_.insert(plistName);
    return true;
}

void FrameCache::addSheetFrame(const std::string& plistName, const std::string& name, const Value& rect,
                               Texture* texture)
{
    for (const char* key : kRectKeys) {
        if (!rect[key].isInt()) {
            ENGINE_LOG_ERROR("FrameCache: sprite sheet \"%s\": frame \"%s\" has no integer \"%s\"; refused",
                             plistName.c_str(), name.c_str(), key);
            return;
        }
    }
    const Rect r(static_cast<float>(rect["x"].asInt()), static_cast<float>(rect["y"].asInt()),
                 static_cast<float>(rect["width"].asInt()), static_cast<float>(rect["height"].asInt()));
    if (!SpriteFrame::fitsTexture(*texture, r)) {
        ENGINE_LOG_ERROR("FrameCache: sprite sheet \"%s\": frame \"%s\" (%g, %g, %g x %g) does not lie inside "
                         "its %d x %d picture; refused",
                         plistName.c_str(), name.c_str(), r.minX(), r.minY(), r.size.width, r.size.height,
                         texture->getPixelWidth(), texture->getPixelHeight());
        return;
    }
    if (SpriteFrame* frame = SpriteFrame::create(texture, r, name)) store(name, frame, plistName);
}

void FrameCache::store(const std::string& name, SpriteFrame* frame, const std::string& sheet)
{
    frame->retain(); // before any release below, in case it is the same frame
    Entry& entry = frames_[name];
    if (entry.frame) {
        if (entry.sheet != sheet || sheet.empty()) {
            ENGINE_LOG_WARN("FrameCache: frame \"%s\" of \"%s\" replaces the one of \"%s\"", name.c_str(),
                            sheet.c_str(), entry.sheet.c_str());
        }
        entry.frame->release();
    }
    entry.frame = frame;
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
    return it->second.frame;
}

bool FrameCache::hasFrame(const std::string& name) const { return frames_.count(name) != 0; }

FrameCache::Frames::iterator FrameCache::erase(Frames::iterator it)
{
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
        it = it->second.frame->referenceCount() == 1 ? erase(it) : std::next(it);
    }
}

void FrameCache::clear()
{
    Frames old;
    old.swap(frames_);
    sheets_.clear();
    for (auto& [name, entry] : old) entry.frame->release();
}

} // namespace engine
