/*
 * Fills the table of SDL2_ttf pointers: the function list expands to one lookup by name per entry,
 * so a function added to it is also looked up here.
 */
#include "engine/ui/TtfLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

const TtfLibrary* TtfLibrary::load(std::string& why)
{
    return SharedLibrary::loadOnce<TtfLibrary>(
        {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"}, "SDL2_ttf",
        [](void* library, TtfLibrary& ttf, std::string& error) {
#define ENGINE_TTF_FIND(name) SharedLibrary::find(library, #name, ttf.name, "SDL2_ttf", error);
            ENGINE_TTF_FUNCTIONS(ENGINE_TTF_FIND)
#undef ENGINE_TTF_FIND
        },
        why);
}

} // namespace engine
