// The runner's command line: one argument per line of the input.
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "runner/RunnerOptions.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args;
    std::string_view rest = fuzz::text(data, size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        args.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    std::string error;
    const auto options = runner::RunnerOptions::parse(args, error);
    if (!options) {
        fuzz::require(!error.empty(), "a command line was refused without a message");
        return 0;
    }
    // No size means the runner picks the frame (the largest that fits, or
    // the headless default); a size given must lie in range.
    const std::optional<engine::Size>& frame = options->frameSize;
    fuzz::require(!frame || (frame->width >= 16 && frame->width <= 8192 && frame->height >= 16 &&
                             frame->height <= 8192),
                  "a window size out of range");
    fuzz::require(!options->headless || (!options->script.empty() && !options->outDir.empty()),
                  "headless without a script or an output folder");
    return 0;
}
