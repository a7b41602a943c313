#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
// Ordered so that a written property list is the same from run to run.
using ValueMap = std::map<std::string, Value>;

// One datum of a property list: null, bool, int, double, string, array or map.
// Reads never fail: asking a value for a type it does not hold gives that
// type's empty value (0, "", an empty array or map), never an exception.
class Value {
public:
    enum class Type { Null, Bool, Int, Double, String, Array, Map };

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v ? v : "")) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(ValueVector v) : data_(std::move(v)) {}
    Value(ValueMap v) : data_(std::move(v)) {}

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isDouble() const { return type() == Type::Double; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isMap() const { return type() == Type::Map; }

    // The value-to-int conversion. An int gives itself; a string holding
    // nothing but a decimal integer ("7", "-3", "+4", surrounding blanks
    // allowed) gives that integer; a double is truncated toward zero; a bool
    // gives 1 or 0. Everything else gives 0: null, arrays, maps, strings
    // with anything beyond the integer ("12abc", "1.5", ""), and numbers
    // outside the int range (doubles and strings alike).
    int asInt() const;
    // Ints and doubles as they are, bools as 1 or 0, a string holding only a
    // decimal number ("2.5", "-1e3") as that number; everything else 0.
    double asDouble() const;
    // A bool as it is; a number is true when not zero; the strings "true",
    // "yes" and "1" are true (case as written); everything else is false.
    bool asBool() const;
    // A string as it is; an int in decimal; a double in its shortest exact
    // form; a bool as "true" or "false"; everything else "".
    std::string asString() const;

    // The array or map held, or an empty one for any other type.
    const ValueVector& asArray() const;
    const ValueMap& asMap() const;
    // Mutable access: a value of another type is first replaced by an empty
    // array (or map), so that building nested values reads naturally.
    ValueVector& array();
    ValueMap& map();

    // Entry `key` of a map (null when absent or not a map).
    const Value& operator[](const std::string& key) const;
    // Entry `index` of an array (null when out of range or not an array).
    const Value& operator[](std::size_t index) const;
    bool contains(const std::string& key) const;
    // Entries of an array or a map; 0 for every other type.
    std::size_t size() const;

    bool operator==(const Value& other) const { return data_ == other.data_; }

    static const Value& null();

private:
    // Alternative order matches Type.
    std::variant<std::monostate, bool, int, double, std::string, ValueVector, ValueMap> data_;
};

const char* valueTypeName(Value::Type type);

} // namespace engine
