#pragma once

#include <string>
#include <vector>

#include "tools/sheetpack/SheetLayout.h"

namespace sheetpack {

// Packs the PNG files into NAME.png and NAME.plist inside outDir. Each frame is
// named after its file ("main_cube_1.png"). Returns false, after logging the
// reason, when a picture cannot be read, the frames do not fit, or an output
// cannot be written; nothing half-written is left under the final names.
bool buildSheet(const std::vector<std::string>& pngPaths, const std::string& outDir,
                const std::string& name, const LayoutOptions& options);

} // namespace sheetpack
