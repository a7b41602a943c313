/*
 * Appends JSON text to one string as the calls arrive, keeping no tree in memory. A value first
 * goes through writeKey, which places the comma and the name, and then adds its own text. The
 * first_ stack holds one flag per open container, so begin and end calls have to pair up for the
 * commas to land correctly.
 */
#include "engine/scene/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace engine {

// Inside an array, values are written without keys: pass an empty key.
void JsonWriter::separator()
{
    if (first_.empty()) return;
    // For two values in an array, the first finds true and clears it; the second finds false and
    // writes the comma.
    if (!first_.back()) out_ += ',';
    first_.back() = false;
}

void JsonWriter::writeKey(std::string_view key)
{
    separator();
    if (!key.empty()) {
        writeString(key);
        out_ += ':';
    }
}

void JsonWriter::beginObject()
{
    // The comma belongs to the enclosing container, so this runs before the new flag is pushed.
    separator();
    out_ += '{';
    first_.push_back(true);
}

void JsonWriter::beginObject(std::string_view key)
{
    writeKey(key);
    out_ += '{';
    first_.push_back(true);
}

void JsonWriter::endObject()
{
    out_ += '}';
    if (!first_.empty()) first_.pop_back();
}

void JsonWriter::beginArray(std::string_view key)
{
    writeKey(key);
    out_ += '[';
    first_.push_back(true);
}

void JsonWriter::endArray()
{
    out_ += ']';
    if (!first_.empty()) first_.pop_back();
}

void JsonWriter::value(std::string_view key, std::string_view v)
{
    writeKey(key);
    writeString(v);
}

void JsonWriter::value(std::string_view key, double v)
{
    writeKey(key);
    writeNumber(v);
}

void JsonWriter::value(std::string_view key, int v)
{
    writeKey(key);
    out_ += std::to_string(v);
}

void JsonWriter::value(std::string_view key, bool v)
{
    writeKey(key);
    out_ += v ? "true" : "false";
}

void JsonWriter::null(std::string_view key)
{
    writeKey(key);
    out_ += "null";
}

void JsonWriter::writeNumber(double v)
{
    if (!std::isfinite(v)) {
        out_ += "null";
        return;
    }
    char buf[32];
    // Six significant digits: 1234567.0 becomes 1.23457e+06, while the int overload keeps every
    // digit.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    out_ += buf;
}

void JsonWriter::writeString(std::string_view s)
{
    out_ += '"';
    for (const char ch : s) {
        // In a signed char, bytes from 0x80 up are negative and would pass the 0x20 test below;
        // unsigned, UTF-8 text goes through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out_ += buf;
            } else {
                out_ += ch;
            }
        }
    }
    out_ += '"';
}

} // namespace engine
