// Property lists: any text is read without a fault, and whatever is read
// comes back equal through the writer.
#include "engine/base/PlistReader.h"
#include "engine/base/PlistWriter.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const engine::Value value = engine::PlistReader::parse(fuzz::text(data, size), "fuzz.plist");
    if (value.isNull()) return 0;
    // Nulls have no plist form; a list read from text holds none.
    const engine::Value again = engine::PlistReader::parse(engine::PlistWriter::toXml(value), "written.plist");
    fuzz::require(fuzz::sameValue(value, again), "a property list read back from the writer differs");
    return 0;
}
