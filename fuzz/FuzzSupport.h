#pragma once

// Shared by the fuzz targets: the input as text, a quiet log, and checks
// that stop the run with a message (libFuzzer keeps the input that did it).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Value.h"

namespace fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The parsers log every fault they meet; the lines are formatted (that is
// part of what is fuzzed) but not printed.
inline void quietLog() { engine::setLogToStderr(false); }

[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void require(bool holds, const char* what)
{
    if (!holds) fail(what);
}

// Value equality where a NaN equals a NaN (a property list may hold "nan").
inline bool sameValue(const engine::Value& a, const engine::Value& b)
{
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case engine::Value::Type::Double:
        return a.asDouble() == b.asDouble() || (std::isnan(a.asDouble()) && std::isnan(b.asDouble()));
    case engine::Value::Type::Array: {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!sameValue(a[i], b[i])) return false;
        }
        return true;
    }
    case engine::Value::Type::Map: {
        if (a.size() != b.size()) return false;
        auto j = b.asMap().begin();
        for (const auto& [key, value] : a.asMap()) {
            if (key != j->first || !sameValue(value, j->second)) return false;
            ++j;
        }
        return true;
    }
    default: return a == b;
    }
}

} // namespace fuzz
