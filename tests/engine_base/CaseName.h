#pragma once

#include <cctype>
#include <string>

namespace slidora_test {

// A readable label ("trailing letters") as a GoogleTest case name ("trailing_letters").
inline std::string caseName(const char* label)
{
    std::string name;
    for (const char* c = label; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// For INSTANTIATE_TEST_SUITE_P over structs with a `label` field.
struct LabelName {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        return caseName(info.param.label);
    }
};

} // namespace slidora_test
