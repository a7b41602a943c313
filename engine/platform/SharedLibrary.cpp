/*
 * Wraps dlopen and dlsym: library names are tried in order until one loads, and symbols are looked
 * up in it.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

void* SharedLibrary::open(const std::vector<const char*>& names, const char* what, std::string& why)
{
    for (const char* name : names) {
        if (void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return library;
    }
    // dlerror tells the latest failure, so the reason is that of the last name tried.
    const char* reason = dlerror();
    why = std::string(what) + " cannot be loaded: " + (reason ? reason : "not found");
    return nullptr;
}

void* SharedLibrary::symbol(void* library, const char* name) { return dlsym(library, name); }

} // namespace engine
