#pragma once

#include <string>
#include <vector>

namespace engine {

// A shared library opened while the program runs, for the ones it needs
// only after its launch: each library linked to the program loads (with all
// of its own) before the first frame can be shown. Opened for good.
class SharedLibrary {
public:
    SharedLibrary() = delete;

    // The first of `names` that loads; null, with the loader's reason in
    // `why` ("<what> cannot be loaded: ..."), when none does.
    static void* open(const std::vector<const char*>& names, const char* what, std::string& why);

    // Points `function` at the library's function `name`; false, with the
    // reason in `why` (only the first one missing is told), when it lacks it.
    template <class Function>
    static bool find(void* library, const char* name, Function& function, const char* what, std::string& why)
    {
        function = reinterpret_cast<Function>(symbol(library, name));
        if (!function && why.empty()) why = std::string(what) + " has no " + name;
        return function != nullptr;
    }

    // The functions of the first of `names` that loads, found by
    // `findAll(library, functions, why)`, both once for the process (each
    // caller has its own); null, with the reason in `why`, when the library
    // or one of its functions is missing.
    template <class Functions, class FindAll>
    static const Functions* loadOnce(const std::vector<const char*>& names, const char* what, FindAll findAll,
                                     std::string& why)
    {
        struct Loaded {
            Functions functions;
            std::string error; // "" once every function is found
        };
        static const Loaded loaded = [&] {
            Loaded made;
            if (void* library = open(names, what, made.error)) findAll(library, made.functions, made.error);
            return made;
        }();
        if (!loaded.error.empty()) {
            why = loaded.error;
            return nullptr;
        }
        return &loaded.functions;
    }

private:
    static void* symbol(void* library, const char* name);
};

} // namespace engine
