#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

// What the page's address asks for, as the desktop runner takes it on its
// command line: ?seed=N&lang=ja|en&size=WxH, and clock=virtual for tests
// (frames then advance only through the page's test hook). Each value is
// checked by the runner's own option reader; a bad or unknown option is
// left out with a line saying why, and the others still count.
struct PageOptions {
    std::optional<engine::Size> frameSize;
    std::string language; // "ja", "en", or "" (the browser's)
    std::optional<std::uint32_t> seed;
    bool virtualClock = false;
    std::vector<std::string> refused; // one line per option left out

    // `query` without its '?': "seed=3&lang=ja". '+' and %XX are decoded.
    static PageOptions parse(std::string_view query);
};
