// fontgen: renders characters of an installed font into a BMFont (text format).
//   fontgen --font FILE [--index N] --size PX [--outline PX] --chars TEXT
//           --name NAME --out DIR
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/fontgen/FontBuilder.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: fontgen --font FILE [--index N] --size PX [--outline PX] "
                         "--chars TEXT --name NAME --out DIR\n");
    // Exit code 2 marks a wrong command line; a font that can't be built ends with 1.
    return 2;
}

bool parseInt(const char* text, int& out)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // Accepts whole numbers from 0 to 1024 and leaves `out` untouched otherwise. "48px" fails on
    // its trailing text, an empty string on end == text, and a number too big for long is clamped
    // by strtol and so fails the upper limit.
    if (end == text || *end != '\0' || v < 0 || v > 1024) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// The characters are given in ASCII (digits and punctuation), one code each.
std::u32string asciiToU32(const std::string& text)
{
    // Reading the bytes as unsigned char keeps values above 127 from turning into huge codes
    // through sign extension.
    std::u32string out;
    for (unsigned char c : text) {
        out.push_back(static_cast<char32_t>(c));
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    fontgen::FontRequest request;
    std::string chars;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so an option in last place is an error whatever its name.
        if (i + 1 >= argc) {
            return usage();
        }
        // Steps over the value, so it is never read as an option itself. If an option is repeated,
        // the last value counts.
        const char* value = argv[++i];
        if (arg == "--font") {
            request.fontPath = value;
        } else if (arg == "--index") {
            if (!parseInt(value, request.faceIndex)) return usage();
        } else if (arg == "--size") {
            if (!parseInt(value, request.style.pixelSize)) return usage();
        } else if (arg == "--outline") {
            if (!parseInt(value, request.style.outline)) return usage();
        } else if (arg == "--chars") {
            chars = value;
        } else if (arg == "--name") {
            request.name = value;
        } else if (arg == "--out") {
            request.outDir = value;
        } else {
            return usage();
        }
    }
    request.characters = asciiToU32(chars);
    // Size 0 passes parseInt but is refused here, while outline 0 is valid and means no rim.
    if (request.fontPath.empty() || request.name.empty() || request.outDir.empty() ||
        request.characters.empty() || request.style.pixelSize == 0) {
        return usage();
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "fontgen: cannot start the font renderer: %s\n", TTF_GetError());
        return 1;
    }
    // The renderer lives inside buildFont, so its fonts are closed before TTF_Quit shuts the
    // library down.
    const bool ok = fontgen::buildFont(request);
    TTF_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
