/*
 * Turns a parsed property list into plain frame rectangles, refusing the whole sheet or leaving
 * out one frame according to what is missing. SpriteSheet::read checks the format, the frames and
 * the texture name, then passes each entry to readFrame. Rectangles are kept as written, negative
 * or oversized ones too, so liesInside must be asked once the picture's real size is known.
 */
#include "engine/base/SpriteSheet.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "engine/base/Value.h"

namespace engine {

namespace {
constexpr const char* kSheetFormat = "slidora-sheet-1";
constexpr const char* kRectKeys[] = {"x", "y", "width", "height"};

std::optional<SpriteSheet::Frame> readFrame(const std::string& name, const Value& rect, const std::string& source)
{
    for (const char* key : kRectKeys) {
        // The type is tested first because asInt would turn a missing key into 0. The string "7"
        // and the double 7.0 are refused too, as is an entry that is not a map.
        if (!rect[key].isInt()) {
            ENGINE_LOG_ERROR("SpriteSheet: sprite sheet \"%s\": frame \"%s\" has no integer \"%s\"; refused",
                             source.c_str(), name.c_str(), key);
            return std::nullopt;
        }
    }
    SpriteSheet::Frame frame{name, rect["x"].asInt(), rect["y"].asInt(), rect["width"].asInt(),
                             rect["height"].asInt(), std::nullopt};
    // An absent key reads as null, which passes both tests silently and leaves the field unset.
    const Value& opaque = rect["opaque"];
    if (opaque.isBool()) {
        frame.opaque = opaque.asBool();
    } else if (!opaque.isNull()) {
        ENGINE_LOG_WARN("SpriteSheet: sprite sheet \"%s\": frame \"%s\" has an \"opaque\" that is not a boolean; "
                        "ignored",
                        source.c_str(), name.c_str());
    }
    return frame;
}
} // namespace

// With x = 2147483647 and width = 1 the sum is 2147483648, which an int could not hold.
bool SpriteSheet::Frame::liesInside(int pictureWidth, int pictureHeight) const
{
    // 64-bit sums: a list may hold any int.
    return width > 0 && height > 0 && x >= 0 && y >= 0 &&
           std::int64_t{x} + width <= pictureWidth && std::int64_t{y} + height <= pictureHeight;
}

std::optional<SpriteSheet> SpriteSheet::read(const Value& list, const std::string& source)
{
    const std::string format = list["format"].asString();
    if (format != kSheetFormat) {
        ENGINE_LOG_ERROR("SpriteSheet: sprite sheet \"%s\" has format \"%s\", not \"%s\"", source.c_str(),
                         format.c_str(), kSheetFormat);
        return std::nullopt;
    }
    // Without this test asMap would give an empty map, and the sheet would pass as one without
    // frames.
    if (!list["frames"].isMap()) {
        ENGINE_LOG_ERROR("SpriteSheet: sprite sheet \"%s\" has no \"frames\" dictionary", source.c_str());
        return std::nullopt;
    }
    SpriteSheet sheet;
    sheet.texture = list["texture"].asString();
    if (sheet.texture.empty()) {
        ENGINE_LOG_ERROR("SpriteSheet: sprite sheet \"%s\" names no \"texture\" picture", source.c_str());
        return std::nullopt;
    }
    // A missing size refuses nothing: both lookups fall through to null, and asInt gives 0.
    sheet.width = list["size"]["width"].asInt();
    sheet.height = list["size"]["height"].asInt();
    for (const auto& [name, rect] : list["frames"].asMap()) {
        if (auto frame = readFrame(name, rect, source)) sheet.frames.push_back(std::move(*frame));
    }
    return sheet;
}

} // namespace engine
