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
    static Language* getInstance();
    // Drops the instance and with it any override; tests use it.
    static void destroyInstance();

    // The override if one is set, else the environment's answer.
    LanguageType getCurrent() const;
    bool isJapanese() const { return getCurrent() == LanguageType::Japanese; }

    void setOverride(LanguageType language) { override_ = language; }
    // Sets the override from a code such as "ja", "en" or "ja_JP"; the same
    // rule as fromLocale.
    void setOverride(std::string_view code) { override_ = fromLocale(code); }
    void clearOverride() { override_.reset(); }
    std::optional<LanguageType> getOverride() const { return override_; }

    // A locale value such as "ja_JP.UTF-8" or "en_US": Japanese when it starts
    // with "ja"; English otherwise (also for "", "C" and "POSIX").
    static LanguageType fromLocale(std::string_view locale);
    // The language the locale environment names, ignoring any override.
    static LanguageType fromEnvironment();

    // Two-letter code for file names and log lines: "ja" or "en".
    static const char* code(LanguageType language);

private:
    // Set once at start-up by the platform or the runner; read on the game thread.
    std::optional<LanguageType> override_;
};

} // namespace engine
