// The runner's command line: one argument per line of the input.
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
    fuzz::require(options->frameSize.width >= 16 && options->frameSize.width <= 8192 &&
                      options->frameSize.height >= 16 && options->frameSize.height <= 8192,
                  "a window size out of range");
    fuzz::require(!options->headless || (!options->script.empty() && !options->outDir.empty()),
                  "headless without a script or an output folder");
    return 0;
}
