#pragma once

#include <optional>
#include <string>

#include "tools/sheetpack/SheetLayout.h"

namespace sheetpack {

// The sheet list as docs/sprite-sheet-format.md describes it ("slidora-sheet-1"),
// keys in name order so that the file is the same on every run.
std::string sheetPlistXml(const SheetLayout& layout, const std::string& textureName);

// Writes sheetPlistXml to `path`; logs and returns false when it cannot.
bool writeSheetPlist(const SheetLayout& layout, const std::string& textureName,
                     const std::string& path);

struct SheetDescription {
    std::string texture;
    SheetLayout layout; // frames in name order
};

// Reads a sheet list back (tests use it). Refuses, with the reason in `error`,
// a file that is not a property list, has another format tag, or lacks a
// texture, a size or a frame field. Frames come in name order.
std::optional<SheetDescription> readSheetPlist(const std::string& path, std::string& error);

} // namespace sheetpack
