#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A small streaming JSON writer for the scene dump. Objects and arrays are
// opened and closed explicitly; inside an object every value is written with
// its key; inside an array values take an empty key. Strings are escaped,
// non-finite numbers are written as null.
class JsonWriter {
public:
    void beginObject();
    void beginObject(std::string_view key);
    void endObject();
    void beginArray(std::string_view key);
    void endArray();

    void value(std::string_view key, std::string_view v);
    void value(std::string_view key, const char* v) { value(key, std::string_view(v)); }
    void value(std::string_view key, double v);
    void value(std::string_view key, int v);
    void value(std::string_view key, bool v);
    void null(std::string_view key);

    // The text written so far (complete once every object is closed).
    const std::string& str() const { return out_; }

private:
    void separator();
    void writeKey(std::string_view key);
    void writeString(std::string_view s);
    void writeNumber(double v);

    std::string out_;
    std::vector<bool> first_; // per open container: nothing written in it yet
};

} // namespace engine
