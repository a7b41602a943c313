/*
 * Checks how the language is chosen: from a locale string, from the environment variables, and
 * from an override that beats both. Tests that change the environment hold a LocaleEnvironment,
 * which restores the variables and discards the Language instance on leaving, so neither a
 * variable nor an override reaches the next test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/base/Language.h"

namespace {

using engine::Language;
using engine::LanguageType;

TEST(LanguageTest, LocaleValuesStartingWithJaAreJapanese)
{
    // The match is on the lower-case letters "ja" at the start: "jv_ID" shares only the first
    // letter and "JA_JP" differs in case, so both give English.
    const struct {
        const char* locale;
        LanguageType expected;
    } cases[] = {
        {"ja_JP.UTF-8", LanguageType::Japanese}, {"ja", LanguageType::Japanese},
        {"ja_JP", LanguageType::Japanese},       {"en_US.UTF-8", LanguageType::English},
        {"C", LanguageType::English},            {"POSIX", LanguageType::English},
        {"", LanguageType::English},             {"fr_FR", LanguageType::English},
        {"jv_ID", LanguageType::English},        {"JA_JP", LanguageType::English},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Language::fromLocale(c.locale), c.expected) << c.locale;
    }
}

// Sets the locale variables for one case and puts the old ones back.
class LocaleEnvironment {
public:
    LocaleEnvironment()
    {
        for (std::size_t i = 0; i < 3; ++i) {
            const char* v = std::getenv(kNames[i]);
            // The value is copied because later setenv calls may invalidate the pointer from
            // getenv. The optional keeps an unset variable apart from one set to an empty string.
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
        }
    }
    ~LocaleEnvironment()
    {
        for (std::size_t i = 0; i < 3; ++i) set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        Language::destroyInstance();
    }
    // A null value removes the variable, while an empty string sets it to empty; the test table
    // needs both.
    static void set(const char* name, const char* value)
    {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::optional<std::string> saved_[3];
};

TEST(LanguageTest, FirstSetVariableDecidesInPosixOrder)
{
    LocaleEnvironment env;
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        LanguageType expected;
    } cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", LanguageType::Japanese},
        {nullptr, "en_GB", "ja_JP.UTF-8", LanguageType::English},
        {"ja_JP", "en_GB", "en_US", LanguageType::Japanese},
        {"", "ja_JP", "en_US", LanguageType::Japanese}, // empty counts as unset
        {nullptr, nullptr, nullptr, LanguageType::English},
    };
    for (const auto& c : cases) {
        // Each row sets or clears all three variables, so nothing carries over from the row
        // before.
        LocaleEnvironment::set("LC_ALL", c.lcAll);
        LocaleEnvironment::set("LC_MESSAGES", c.lcMessages);
        LocaleEnvironment::set("LANG", c.lang);
        // The same instance answers for every row, so it must look at the environment again on
        // each call instead of keeping its first answer.
        EXPECT_EQ(Language::getInstance()->getCurrent(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST(LanguageTest, OverrideWinsUntilCleared)
{
    LocaleEnvironment env;
    LocaleEnvironment::set("LC_ALL", "en_US.UTF-8");
    Language::getInstance()->setOverride("ja");
    EXPECT_TRUE(Language::getInstance()->isJapanese());
    // fromEnvironment() ignores the override and still reports what LC_ALL says.
    EXPECT_EQ(Language::fromEnvironment(), LanguageType::English);
    Language::getInstance()->setOverride(LanguageType::English);
    EXPECT_FALSE(Language::getInstance()->isJapanese());
    // The environment turns Japanese while the English override holds, so the change shows only
    // once the override is cleared.
    LocaleEnvironment::set("LC_ALL", "ja_JP.UTF-8");
    EXPECT_FALSE(Language::getInstance()->isJapanese());
    Language::getInstance()->clearOverride();
    EXPECT_TRUE(Language::getInstance()->isJapanese());
    EXPECT_STREQ(Language::code(LanguageType::Japanese), "ja");
    EXPECT_STREQ(Language::code(LanguageType::English), "en");
}

} // namespace
