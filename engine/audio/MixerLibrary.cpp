#include "engine/audio/MixerLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::load(std::string& why)
{
    // The run-time name of Linux distributions, then the plain one (Android packs it so).
    return SharedLibrary::loadOnce<MixerLibrary>(
        {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, "SDL2_mixer",
        [](void* library, MixerLibrary& mix, std::string& error) {
#define ENGINE_MIXER_FIND(name) SharedLibrary::find(library, #name, mix.name, "SDL2_mixer", error);
            ENGINE_MIXER_FUNCTIONS(ENGINE_MIXER_FIND)
#undef ENGINE_MIXER_FIND
        },
        why);
}

} // namespace engine
