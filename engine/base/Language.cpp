/*
 * Settles the language in one step: an override wins, otherwise the locale variables are read
 * again on each call, so a changed environment shows at once.
 */
#include "engine/base/Language.h"

#include <cstdlib>

namespace engine {

namespace {
Language* g_instance = nullptr;
} // namespace

Language* Language::getInstance()
{
    if (g_instance == nullptr) g_instance = new Language();
    return g_instance;
}

void Language::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

LanguageType Language::getCurrent() const { return override_ ? *override_ : fromEnvironment(); }

LanguageType Language::fromLocale(std::string_view locale)
{
    // Only the first two letters count, and case matters: "ja" and "ja_JP.UTF-8" give Japanese,
    // "JA" gives English.
    return locale.starts_with("ja") ? LanguageType::Japanese : LanguageType::English;
}

LanguageType Language::fromEnvironment()
{
    // POSIX precedence: the first variable that is set and not empty wins.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset: LC_ALL="" with LANG="ja_JP.UTF-8" gives Japanese,
        // while LC_ALL="C" ends the search with English.
        if (value != nullptr && *value != '\0') {
            return fromLocale(value);
        }
    }
    return LanguageType::English;
}

const char* Language::code(LanguageType language)
{
    return language == LanguageType::Japanese ? "ja" : "en";
}

} // namespace engine
