#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The languages the game has texts for: Japanese, and English for every other.
enum class LanguageType { English, Japanese };

// The device language. On the desktop it comes from the locale environment
// (LC_ALL, then LC_MESSAGES, then LANG: the first one set decides); on a
// device the platform layer sets it as an override. The runner's --lang
// option overrides it too.
class Language {
public:
    // The override if one is set, else the environment's answer.
    static LanguageType current();
    static bool isJapanese() { return current() == LanguageType::Japanese; }

    // A locale value such as "ja_JP.UTF-8" or "en_US": Japanese when it starts
    // with "ja"; English otherwise (also for "", "C" and "POSIX").
    static LanguageType fromLocale(std::string_view locale);
    // The language the locale environment names, ignoring any override.
    static LanguageType fromEnvironment();

    static void setOverride(LanguageType language);
    // Sets the override from a code such as "ja", "en" or "ja_JP"; the same
    // rule as fromLocale.
    static void setOverride(std::string_view code);
    static void clearOverride();
    static std::optional<LanguageType> overridden();

    // Two-letter code for file names and log lines: "ja" or "en".
    static const char* code(LanguageType language);
};

} // namespace engine
