/*
 * Decodes UTF-8 into UTF-16 and hands the result to the VM. readLead classifies a lead byte, the
 * loop in utf8ToUtf16 gathers the continuation bytes it announced, and appendCodePoint writes the
 * result as one or two units. newJavaString adds a length check before the JNI call.
 */
#include "engine/jni/JavaString.h"

#include <limits>

namespace engine {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

void appendCodePoint(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    // Subtracting 0x10000 leaves 20 bits, ten for each surrogate: U+1F600 becomes 0xF600, hence
    // 0xD83D and 0xDE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

// What a lead byte announces: the sequence length, its payload bits and the
// allowed range of the first continuation byte (narrowed to rule out overlong
// forms, surrogates and values above U+10FFFF). Length 0: not a lead byte.
struct Lead {
    std::size_t length = 0;
    char32_t bits = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
};

Lead readLead(unsigned b)
{
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF) {
        return {2, b & 0x1Fu, 0x80, 0xBF};
    }
    if (b >= 0xE0 && b <= 0xEF) {
        return {3, b & 0x0Fu, b == 0xE0 ? 0xA0u : 0x80u, b == 0xED ? 0x9Fu : 0xBFu};
    }
    if (b >= 0xF0 && b <= 0xF4) {
        return {4, b & 0x07u, b == 0xF0 ? 0x90u : 0x80u, b == 0xF4 ? 0x8Fu : 0xBFu};
    }
    return {};
}

} // namespace

std::u16string utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // No sequence yields more units than it has bytes, so this one reservation is enough.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char16_t>(b));
            ++i;
            continue;
        }
        Lead lead = readLead(b);
        if (lead.length == 0) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t cp = lead.bits;
        std::size_t taken = 1;
        while (taken < lead.length && i + taken < utf8.size()) {
            const unsigned c = static_cast<unsigned char>(utf8[i + taken]);
            if (c < lead.low || c > lead.high) {
                break;
            }
            cp = (cp << 6) | (c & 0x3Fu);
            // The narrowed range applies to the first continuation byte only; later ones may be
            // anything from 0x80 to 0xBF.
            lead.low = 0x80;
            lead.high = 0xBF;
            ++taken;
        }
        if (taken < lead.length) {
            out.push_back(kReplacement); // the bytes read so far are one bad sequence
        } else {
            appendCodePoint(out, cp);
        }
        // A byte that broke a sequence is not counted in taken, so it is read again as a possible
        // lead: E2 82 41 gives U+FFFD, then 'A'.
        i += taken;
    }
    return out;
}

jstring newJavaString(JNIEnv* env, std::string_view utf8)
{
    const std::u16string text = utf8ToUtf16(utf8);
    // NewString takes its length as a jsize, so a longer text is refused before the cast could
    // change its length.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) {
        return nullptr;
    }
    static_assert(sizeof(jchar) == sizeof(char16_t));
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

} // namespace engine
