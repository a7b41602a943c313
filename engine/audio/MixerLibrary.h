#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// The SDL2_mixer functions the mixer backend calls.
#define ENGINE_MIXER_FUNCTIONS(X)                                                                       \
    X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_LoadWAV) X(Mix_FreeChunk)         \
    X(Mix_GetChunk) X(Mix_PlayChannel) X(Mix_HaltChannel) X(Mix_Volume) X(Mix_SetPanning) X(Mix_Pause) \
    X(Mix_Resume) X(Mix_LoadMUS) X(Mix_FreeMusic) X(Mix_PlayMusic) X(Mix_HaltMusic) X(Mix_PauseMusic)  \
    X(Mix_ResumeMusic) X(Mix_PlayingMusic) X(Mix_PausedMusic)

// SDL2_mixer, loaded when a sound device first opens rather than with the
// program: it brings some thirty libraries of codecs and synthesisers, which
// would all load before the first frame though a sound plays only later (and
// never on a machine without sound). Once loaded it stays for the process.
struct MixerLibrary {
#define ENGINE_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    ENGINE_MIXER_FUNCTIONS(ENGINE_MIXER_POINTER)
#undef ENGINE_MIXER_POINTER

    // The library, loaded on the first call; null, with the reason in `why`,
    // when it or one of its functions cannot be found.
    static const MixerLibrary* load(std::string& why);
};

} // namespace engine
