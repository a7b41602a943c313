// The least an SDL program does to show a frame in a window: the SDL
// subsystems the game starts (video and audio), a window of the game's
// size, the kind of renderer the game draws that window with, one clear and
// one present. It prints when the frame was shown, as the runner does with
// --quit-after-first-frame, so that bench_frame can weigh the game's launch
// against it.
//
//   bench_startup_bare [gpu|software] [no-compose]   (default gpu: accelerated, vsync)
//
// With "software" it takes SDL's software renderer straight onto the
// window's surface, as plainly as SDL allows (no OpenGL context made to
// decide how to back that surface). With "no-compose" it skips Xlib's
// compose table as the game's window does, to show what that alone is worth.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

int main(int argc, char** argv)
{
    const bool software = argc > 1 && std::strcmp(argv[1], "software") == 0;
    if (argc > 1 && !software && std::strcmp(argv[1], "gpu") != 0) {
        std::fprintf(stderr, "bench_startup_bare: wants gpu or software, not \"%s\"\n", argv[1]);
        return 2;
    }
    if (argc > 2) {
        if (std::strcmp(argv[2], "no-compose") != 0) {
            std::fprintf(stderr, "bench_startup_bare: wants no-compose or nothing after the renderer, not \"%s\"\n",
                         argv[2]);
            return 2;
        }
        setenv("XCOMPOSEFILE", "/dev/null", 0);
    }
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "bench_startup_bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 960,
                                          SDL_WINDOW_SHOWN);
    const Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bench_startup_bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("first frame shown at %.6f\n", static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9);
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
