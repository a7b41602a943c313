#pragma once

#include <cstdlib>
#include <string>

namespace assets_test {

// The built asset tree: <build dir>/assets, as the `assets` target writes it.
inline std::string assetRoot()
{
    const char* binary = std::getenv("SLIDORA_BINARY_DIR");
    return std::string(binary != nullptr ? binary : ".") + "/assets";
}

inline std::string assetPath(const std::string& folder, const std::string& file)
{
    return assetRoot() + "/" + folder + "/" + file;
}

} // namespace assets_test
