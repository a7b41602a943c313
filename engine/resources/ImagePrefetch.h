#pragma once

#include <optional>
#include <string>
#include <vector>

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
    ImagePrefetch() = delete;

    // Starts decoding each file (plain paths); a file that is missing or
    // undecodable is simply not prefetched (createWithFile then says why).
    static void start(const std::vector<std::string>& paths);
    // The picture of `path` if it was prefetched, waiting for its decoding
    // to end (or decoding it here when no thread has begun it); nothing when
    // it was not prefetched (or has been taken).
    static std::optional<RgbaImage> take(const std::string& path);
    // Waits for every decoding and drops what was not taken.
    static void clear();
};

} // namespace engine
