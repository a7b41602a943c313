#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/PngReader.h"
#include "engine/render/RgbaImage.h"

namespace engine {

// Image files decoded ahead, on threads of their own (one for each processor
// the process may use beside the one launching), while the launch goes on:
// the window and its renderer take a while to make, and the first screen's
// pictures are ready when it asks for them. Texture::createWithFile takes a
// prefetched picture instead of decoding the file again. Anything not taken
// is dropped at clear() (or at exit).
class ImagePrefetch {
public:
    // How start() goes about it; the defaults are the launch's. Tests give
    // their own to see which thread decodes what.
    struct Setup {
        // Decoding threads to start; 0: one per spare processor.
        std::size_t threads = 0;
        // Decodes one file; empty: PngReader::load.
        std::function<PngReader::Result(const std::string& path)> decode;
        // Called by a taker, on its thread, when nothing is left for it to
        // decode and it is about to wait for a picture another thread has.
        std::function<void()> beforeWaiting;
    };

    ImagePrefetch() = delete;

    // Starts decoding each file (plain paths); a file that is missing or
    // undecodable is simply not prefetched (createWithFile then says why).
    static void start(const std::vector<std::string>& paths);
    static void start(const std::vector<std::string>& paths, const Setup& setup);
    // The picture of `path` if it was prefetched; nothing when it was not
    // (or has been taken). A picture no thread has begun is decoded here;
    // while one that a thread is decoding is not done, the taker decodes
    // the files still queued (so on two processors two pictures decode at
    // once), then waits for it.
    static std::optional<RgbaImage> take(const std::string& path);
    // Waits for every decoding and drops what was not taken.
    static void clear();
};

} // namespace engine
