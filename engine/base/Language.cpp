#include "engine/base/Language.h"

#include <cstdlib>

namespace engine {

namespace {
// Set once at start-up by the platform or the runner; read on the game thread.
std::optional<LanguageType> g_override;
} // namespace

LanguageType Language::current()
{
    return g_override ? *g_override : fromEnvironment();
}

LanguageType Language::fromLocale(std::string_view locale)
{
    return locale.starts_with("ja") ? LanguageType::Japanese : LanguageType::English;
}

LanguageType Language::fromEnvironment()
{
    // POSIX precedence: the first variable that is set and not empty wins.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return fromLocale(value);
        }
    }
    return LanguageType::English;
}

void Language::setOverride(LanguageType language) { g_override = language; }

void Language::setOverride(std::string_view code) { g_override = fromLocale(code); }

void Language::clearOverride() { g_override.reset(); }

std::optional<LanguageType> Language::overridden() { return g_override; }

const char* Language::code(LanguageType language)
{
    return language == LanguageType::Japanese ? "ja" : "en";
}

} // namespace engine
