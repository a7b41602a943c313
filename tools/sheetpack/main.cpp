// sheetpack: packs PNG frames into one sprite sheet and its plist.
//   sheetpack --name NAME --out DIR [--padding N] [--max-side N] FRAME.png...
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/sheetpack/SheetBuilder.h"

namespace {

// Returns the exit status for bad arguments, 2, which keeps them apart from a sheet that could not
// be built, 1.
int usage()
{
    std::fprintf(stderr,
                 "usage: sheetpack --name NAME --out DIR [--padding N] [--max-side N] FRAME.png...\n");
    return 2;
}

bool parseInt(const char* text, int& out)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // Rejects text without digits, trailing characters as in "12px", and values outside 0 to
    // 16384. A number too large for long is caught too, since strtol then returns the limit of the
    // type. `out` keeps its default on failure.
    if (end == text || *end != '\0' || v < 0 || v > 16384) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string name;
    std::string outDir;
    sheetpack::LayoutOptions options;
    std::vector<std::string> frames;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last has no value, so it matches none of the named branches and falls to
        // the '-' test, which prints the usage.
        const bool hasValue = i + 1 < argc;
        if (arg == "--name" && hasValue) {
            name = argv[++i];
        } else if (arg == "--out" && hasValue) {
            outDir = argv[++i];
        } else if (arg == "--padding" && hasValue) {
            if (!parseInt(argv[++i], options.padding)) return usage();
        } else if (arg == "--max-side" && hasValue) {
            if (!parseInt(argv[++i], options.maxSide)) return usage();
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            frames.push_back(arg);
        }
    }
    if (name.empty() || outDir.empty() || frames.empty()) {
        return usage();
    }
    return sheetpack::buildSheet(frames, outDir, name, options) ? 0 : 1;
}
