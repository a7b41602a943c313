// Runner scripts: any text is read, or refused with a line naming where.
#include "fuzz/FuzzSupport.h"
#include "runner/Script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const runner::ScriptParse parsed = runner::Script::parse(fuzz::text(data, size), "fuzz.script");
    if (!parsed.ok()) {
        // The colon is part of the prefix, so the bare script name is not enough to pass.
        fuzz::require(parsed.error.rfind("fuzz.script:", 0) == 0, "a refused script's error does not say where");
        return 0;
    }
    int line = 0;
    for (const runner::ScriptCommand& c : parsed.commands) {
        // Starting from 0 with a strict comparison demands lines from 1 upwards and one command a
        // line at most: 1, 3 passes, 1, 1 stops the run.
        fuzz::require(c.line > line, "commands out of line order");
        line = c.line;
        // Infinity would pass the comparison with 0 alone, hence the finiteness test.
        fuzz::require(std::isfinite(c.seconds) && c.seconds >= 0, "a wait that is no time");
        fuzz::require(c.count >= 0 && c.id >= 0 && c.id < 10, "a count or finger out of range");
        fuzz::require(std::isfinite(c.from.x) && std::isfinite(c.from.y) && std::isfinite(c.to.x) &&
                          std::isfinite(c.to.y),
                      "a position that is not finite");
    }
    return 0;
}
