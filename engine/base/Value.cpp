/*
 * Reads and converts the datum held in a variant, falling back to an empty value where a
 * conversion does not apply. Each accessor switches on type(), which is the variant's index, so
 * the std::get that follows matches what is held. Const lookups that fail return references to
 * shared static empties, so chained lookups need no checks between them. Only array() and map()
 * change the value.
 */
#include "engine/base/Value.h"

#include <cmath>

#include "engine/base/NumberText.h"

namespace engine {

namespace {

int truncatedToInt(double d)
{
    // Out-of-range and NaN conversions are undefined behaviour: refuse them.
    if (!(d > -2147483649.0 && d < 2147483648.0)) return 0;
    return static_cast<int>(d);
}

const ValueVector& emptyArray()
{
    // Static, because callers receive a reference that must outlive the call.
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap()
{
    static const ValueMap empty;
    return empty;
}

} // namespace

int Value::asInt() const
{
    switch (type()) {
    case Type::Int: return std::get<int>(data_);
    case Type::Bool: return std::get<bool>(data_) ? 1 : 0;
    case Type::Double: return truncatedToInt(std::get<double>(data_));
    case Type::String: {
        int v = 0;
        return parseWholeNumber(std::get<std::string>(data_), v) ? v : 0;
    }
    default: return 0;
    }
}

double Value::asDouble() const
{
    switch (type()) {
    case Type::Int: return std::get<int>(data_);
    case Type::Bool: return std::get<bool>(data_) ? 1.0 : 0.0;
    case Type::Double: return std::get<double>(data_);
    case Type::String: {
        double v = 0.0;
        // A string that parses to infinity or NaN gives 0, whereas a held double is returned
        // unchanged even when it is not finite.
        return parseWholeNumber(std::get<std::string>(data_), v) && std::isfinite(v) ? v : 0.0;
    }
    default: return 0.0;
    }
}

bool Value::asBool() const
{
    switch (type()) {
    case Type::Bool: return std::get<bool>(data_);
    case Type::Int: return std::get<int>(data_) != 0;
    // NaN differs from zero, so it counts as true; -0.0 is false.
    case Type::Double: return std::get<double>(data_) != 0.0;
    case Type::String: {
        const std::string_view s = trimmedText(std::get<std::string>(data_));
        // Text is matched by word, not by number: "2" is false although the int 2 is true.
        return s == "true" || s == "yes" || s == "1";
    }
    default: return false;
    }
}

std::string Value::asString() const
{
    switch (type()) {
    case Type::String: return std::get<std::string>(data_);
    case Type::Int: return std::to_string(std::get<int>(data_));
    case Type::Bool: return std::get<bool>(data_) ? "true" : "false";
    case Type::Double: {
        return shortestText(std::get<double>(data_));
    }
    default: return {};
    }
}

const ValueVector& Value::asArray() const
{
    return isArray() ? std::get<ValueVector>(data_) : emptyArray();
}

const ValueMap& Value::asMap() const
{
    return isMap() ? std::get<ValueMap>(data_) : emptyMap();
}

ValueVector& Value::array()
{
    // Replacing the old content ends any reference into it; an array already held is kept with its
    // entries.
    if (!isArray()) data_ = ValueVector{};
    return std::get<ValueVector>(data_);
}

ValueMap& Value::map()
{
    // Nested maps build up from null: v.map()["a"].map()["b"] = 1 makes both levels, since
    // std::map's own operator[] inserts missing keys.
    if (!isMap()) data_ = ValueMap{};
    return std::get<ValueMap>(data_);
}

const Value& Value::operator[](const std::string& key) const
{
    const ValueMap& m = asMap();
    const auto it = m.find(key);
    // The const lookup uses find and so never inserts. The reference lasts only as long as the
    // entry it names.
    return it == m.end() ? null() : it->second;
}

const Value& Value::operator[](std::size_t index) const
{
    const ValueVector& a = asArray();
    return index < a.size() ? a[index] : null();
}

// Tells an absent key from one that holds null, which operator[] cannot.
bool Value::contains(const std::string& key) const { return asMap().count(key) != 0; }

std::size_t Value::size() const
{
    if (isArray()) return std::get<ValueVector>(data_).size();
    if (isMap()) return std::get<ValueMap>(data_).size();
    return 0;
}

const Value& Value::null()
{
    // Made on first use, so it is ready even for lookups during static initialisation.
    static const Value nothing;
    return nothing;
}

const char* valueTypeName(Value::Type type)
{
    switch (type) {
    case Value::Type::Null: return "null";
    case Value::Type::Bool: return "bool";
    case Value::Type::Int: return "int";
    case Value::Type::Double: return "double";
    case Value::Type::String: return "string";
    case Value::Type::Array: return "array";
    case Value::Type::Map: return "map";
    }
    // Reached only by a number cast to Type that matches no enumerator.
    return "?";
}

} // namespace engine
