#pragma once

#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

class FileSystem;

// Reads XML property lists (plist version 1.0) into a Value: <dict>, <array>,
// <integer>, <real>, <string>, <true/>, <false/>; <date> is read as its text;
// <data> is kept as its base64 text with a warning. Anything wrong gives one
// error line naming the source and what is wrong, and a null Value.
class PlistReader {
public:
    // Parses property-list text; `source` names it in log lines.
    static Value parse(std::string_view xml, const std::string& source);
    // Reads an asset by name through the search paths of `files`
    // (FileSystem::getInstance() when null). Missing file: logged, null.
    static Value readAsset(const std::string& name, const FileSystem* files = nullptr);
    // Reads a file at a plain path (tools). Missing file: logged, null.
    static Value readPath(const std::string& path);
};

} // namespace engine
