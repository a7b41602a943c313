#include "engine/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"

// clang-format off
// The kept text (a copy the caller frees), or null when there is none; an
// unreadable storage (turned off by the browser) is "error:" and its reason.
EM_JS(char*, slidora_storage_get, (const char* key), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        return value === null ? 0 : allocateUTF8("=" + value);
    } catch (e) {
        return allocateUTF8("error:" + e);
    }
});

// "" when kept, else the reason.
EM_JS(char*, slidora_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return allocateUTF8("");
    } catch (e) {
        return allocateUTF8("" + e);
    }
});
// clang-format on

namespace engine {

namespace {
std::string take(char* text)
{
    std::string s = text ? text : "";
    std::free(text);
    return s;
}
} // namespace

bool BrowserStorage::restore(const std::string& path) const
{
    char* raw = slidora_storage_get(key_.c_str());
    if (raw == nullptr) return false; // nothing kept yet: a first run
    const std::string got = take(raw);
    if (got.rfind("error:", 0) == 0) {
        ENGINE_LOG_ERROR("storage: cannot read \"%s\" from the browser's storage (%s); starting from defaults",
                         key_.c_str(), got.c_str() + 6);
        return false;
    }
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    return FileSystem::writePath(path, got.substr(1)); // logged on failure
}

bool BrowserStorage::keep(const std::string& path) const
{
    const auto text = FileSystem::readPath(path); // logged on failure
    if (!text) return false;
    const std::string refused = take(slidora_storage_set(key_.c_str(), text->c_str()));
    if (refused.empty()) return true;
    ENGINE_LOG_ERROR("storage: the browser did not keep \"%s\" (%s); the settings last only as long as the page",
                     key_.c_str(), refused.c_str());
    return false;
}

} // namespace engine
