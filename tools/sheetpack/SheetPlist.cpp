/*
 * Converts between a sheet layout and its property list. Writing goes through one value tree,
 * whether the result is wanted as text or as a file. Reading checks the format tag, the texture,
 * the size and then each frame, and gives up at the first thing that is missing, so a caller gets
 * a whole description or none.
 */
#include "tools/sheetpack/SheetPlist.h"

#include <algorithm>

#include "engine/base/PlistReader.h"
#include "engine/base/PlistWriter.h"
#include "engine/base/Value.h"

namespace sheetpack {

namespace {

// Written into each list and compared on reading, so changing it makes lists written earlier
// unreadable.
const char* const kFormat = "slidora-sheet-1";

engine::Value sheetValue(const SheetLayout& layout, const std::string& textureName)
{
    engine::ValueMap frames;
    for (const FramePlacement& f : layout.frames) {
        // Frames are keyed by name, so a second frame of the same name would replace the first;
        // layoutFrames refuses such input beforehand.
        frames[f.name] = engine::ValueMap{
            {"x", f.x}, {"y", f.y}, {"width", f.width}, {"height", f.height}, {"opaque", f.opaque}};
    }
    return engine::ValueMap{
        {"format", kFormat},
        {"texture", textureName},
        {"size", engine::ValueMap{{"width", layout.width}, {"height", layout.height}}},
        {"frames", std::move(frames)},
    };
}

bool hasInts(const engine::Value& map, std::initializer_list<const char*> keys)
{
    // True only when each listed key holds an integer, which is checked before asInt() is called
    // on them.
    return std::all_of(keys.begin(), keys.end(),
                       [&](const char* k) { return map[k].isInt(); });
}

} // namespace

std::string sheetPlistXml(const SheetLayout& layout, const std::string& textureName)
{
    return engine::PlistWriter::toXml(sheetValue(layout, textureName));
}

bool writeSheetPlist(const SheetLayout& layout, const std::string& textureName,
                     const std::string& path)
{
    return engine::PlistWriter::writePath(sheetValue(layout, textureName), path);
}

std::optional<SheetDescription> readSheetPlist(const std::string& path, std::string& error)
{
    const engine::Value root = engine::PlistReader::readPath(path);
    // The root must be a map before the lookups by key below make sense.
    if (!root.isMap()) {
        error = path + ": not a readable property list";
        return std::nullopt;
    }
    if (root["format"].asString() != kFormat) {
        error = path + ": format is not " + kFormat;
        return std::nullopt;
    }
    SheetDescription sheet;
    sheet.texture = root["texture"].asString();
    const engine::Value& size = root["size"];
    if (sheet.texture.empty() || !hasInts(size, {"width", "height"})) {
        error = path + ": texture or size missing";
        return std::nullopt;
    }
    sheet.layout.width = size["width"].asInt();
    sheet.layout.height = size["height"].asInt();
    for (const auto& [name, rect] : root["frames"].asMap()) {
        // One incomplete frame refuses the whole list; the name in the message tells which.
        if (!hasInts(rect, {"x", "y", "width", "height"})) {
            error = path + ": frame " + name + " lacks x, y, width or height";
            return std::nullopt;
        }
        // `opaque` is optional, unlike the four numbers: when it is absent or not a boolean the
        // frame counts as not opaque.
        sheet.layout.frames.push_back({name, rect["x"].asInt(), rect["y"].asInt(), rect["width"].asInt(),
                                       rect["height"].asInt(), rect["opaque"].isBool() && rect["opaque"].asBool()});
    }
    return sheet;
}

} // namespace sheetpack
