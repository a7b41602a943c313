#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

// Writes a Value as XML property-list text that PlistReader reads back to an
// equal Value. Null entries have no plist form: inside a map they are left
// out, inside an array they are written as an empty <string/>, and a null
// root becomes an empty <dict/>. Strings and keys keep every byte but NUL,
// carriage returns included (written as character references); XML cannot
// hold a NUL byte, so text with one is cut short there: callers that store
// arbitrary text refuse it first.
class PlistWriter {
public:
    static std::string toXml(const Value& root);
    // Writes the text to `path` through a temporary file and a rename, so a
    // failed write never leaves half a file. Logs and returns false on error.
    static bool writePath(const Value& root, const std::string& path);
};

} // namespace engine
