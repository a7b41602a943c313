#pragma once

#include <SDL_ttf.h>

#include <string>

namespace engine {

// The SDL2_ttf functions the text labels call.
#define ENGINE_TTF_FUNCTIONS(X)                                                                   \
    X(TTF_Init) X(TTF_Quit) X(TTF_WasInit) X(TTF_OpenFontIndex) X(TTF_CloseFont)                 \
    X(TTF_SetFontWrappedAlign) X(TTF_RenderUTF8_Blended_Wrapped)

// SDL2_ttf, loaded when the first text label is drawn rather than with the
// program (it brings FreeType, HarfBuzz and their own libraries, which no
// first screen needs). Once loaded it stays for the process.
struct TtfLibrary {
#define ENGINE_TTF_POINTER(name) decltype(&::name) name = nullptr;
    ENGINE_TTF_FUNCTIONS(ENGINE_TTF_POINTER)
#undef ENGINE_TTF_POINTER

    // The library, loaded on the first call; null, with the reason in `why`,
    // when it or one of its functions cannot be found.
    static const TtfLibrary* load(std::string& why);
};

} // namespace engine
