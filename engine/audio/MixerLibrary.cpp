#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>


namespace engine {

namespace {

// The names the library goes by: the run-time one of Linux distributions,
// then the plain one (Android packs it so).
constexpr const char* kLibraryNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

struct Loaded {
    MixerLibrary library;
    std::string error; // "" once every function is found
};

Loaded loadOnce()
{
    Loaded loaded;
    void* handle = nullptr;
    for (const char* name : kLibraryNames) {
        if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
    }
    if (!handle) {
        const char* reason = dlerror();
        loaded.error = std::string("SDL2_mixer cannot be loaded: ") + (reason ? reason : "not found");
        return loaded;
    }
#define ENGINE_MIXER_FIND(name)                                                                         \
    loaded.library.name = reinterpret_cast<decltype(loaded.library.name)>(dlsym(handle, #name));       \
    if (!loaded.library.name && loaded.error.empty()) loaded.error = "SDL2_mixer has no " #name;
    ENGINE_MIXER_FUNCTIONS(ENGINE_MIXER_FIND)
#undef ENGINE_MIXER_FIND
    return loaded;
}

} // namespace

const MixerLibrary* MixerLibrary::load(std::string& why)
{
    static const Loaded loaded = loadOnce();
    if (!loaded.error.empty()) {
        why = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

} // namespace engine
