/*
 * Reads a sheet list back from the built asset tree and keys its frames by name for the asset
 * tests.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/assets/AssetRoot.h"
#include "tools/sheetpack/SheetPlist.h"

namespace assets_test {

// A built sheet list read from images/NAME.plist, with frames by name.
struct BuiltSheet {
    std::string texture;
    int width = 0;
    int height = 0;
    std::map<std::string, sheetpack::FramePlacement> frames;
};

// Returns nullopt when the list cannot be read, passing on `error`. If a name occurs twice, the
// later placement wins.
inline std::optional<BuiltSheet> readBuiltSheet(const std::string& plistName, std::string& error)
{
    auto description = sheetpack::readSheetPlist(assetPath("images", plistName), error);
    if (!description) {
        return std::nullopt;
    }
    BuiltSheet sheet{description->texture, description->layout.width, description->layout.height, {}};
    for (const auto& f : description->layout.frames) {
        sheet.frames[f.name] = f;
    }
    return sheet;
}

} // namespace assets_test
