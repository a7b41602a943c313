#pragma once

// Pictures and texts come in a Japanese form and an English one; the device
// language decides (Japanese, or English for every other language).
class LanguagePick {
public:
    LanguagePick() = delete;

    // `japanese` on a Japanese device, `other` everywhere else.
    static const char* pick(const char* japanese, const char* other);
    // The language word of frame names such as "help_easy_jp.png": "jp" or "en".
    static const char* frameWord();
};
