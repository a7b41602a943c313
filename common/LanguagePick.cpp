/*
 * Chooses between two strings by asking the engine's language object on each call.
 */
#include "common/LanguagePick.h"

#include "engine/base/Language.h"

const char* LanguagePick::pick(const char* japanese, const char* other)
{
    return engine::Language::getInstance()->isJapanese() ? japanese : other;
}

const char* LanguagePick::frameWord() { return pick("jp", "en"); }
