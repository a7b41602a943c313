/*
 * Pins down how a Value converts, how it answers lookups and when two are equal. Conversions and
 * lookups do not fail: what cannot be converted gives 0, false or an empty string, and an absent
 * entry gives null, so callers can chain lookups without checking. The int conversions run from a
 * table, the rest as plain tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Value.h"
#include "tests/engine_base/CaseName.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

struct IntCase {
    const char* label;
    Value value;
    int expected;
};

// Makes GoogleTest print the label instead of the struct's bytes; it is found by argument lookup,
// so keep it beside IntCase.
void PrintTo(const IntCase& c, std::ostream* os) { *os << c.label; }

class ValueToInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(ValueToInt, GivesTheDocumentedInt)
{
    EXPECT_EQ(GetParam().value.asInt(), GetParam().expected) << GetParam().label;
}

// A string counts only if all of it, apart from blanks around it, is an integer: "12abc" gives 0,
// not 12. Numbers out of range also give 0 rather than the nearest int; for a real that takes a
// check, since casting 1e12 to int is undefined in C++. Labels become test names, "null (missing)"
// turning into null__missing_.
INSTANTIATE_TEST_SUITE_P(Table, ValueToInt, ::testing::Values(
    IntCase{"integer", Value(7), 7},
    IntCase{"negative integer", Value(-3), -3},
    IntCase{"decimal string", Value("7"), 7},
    IntCase{"negative string", Value("-3"), -3},
    IntCase{"plus sign", Value("+4"), 4},
    IntCase{"blanks around", Value("  12\n"), 12},
    IntCase{"trailing letters", Value("12abc"), 0},
    IntCase{"decimal point in string", Value("1.5"), 0},
    IntCase{"empty string", Value(""), 0},
    IntCase{"string past int range", Value("99999999999"), 0},
    IntCase{"real truncated", Value(2.9), 2},
    IntCase{"negative real truncated toward zero", Value(-2.9), -2},
    IntCase{"real past int range", Value(1e12), 0},
    IntCase{"not a number", Value(std::numeric_limits<double>::quiet_NaN()), 0},
    IntCase{"true", Value(true), 1},
    IntCase{"false", Value(false), 0},
    IntCase{"null (missing)", Value(), 0},
    IntCase{"array", Value(ValueVector{Value(1)}), 0},
    IntCase{"map", Value(ValueMap{{"a", Value(1)}}), 0}),
    slidora_test::LabelName());

TEST(Value, OtherConversions)
{
    EXPECT_DOUBLE_EQ(Value("2.5").asDouble(), 2.5);
    EXPECT_DOUBLE_EQ(Value("2.5x").asDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Value(3).asDouble(), 3.0);
    EXPECT_TRUE(Value("true").asBool());
    EXPECT_TRUE(Value(2).asBool());
    EXPECT_FALSE(Value("no").asBool());
    EXPECT_FALSE(Value().asBool());
    EXPECT_EQ(Value(-12).asString(), "-12");
    // The short form is expected, not 0.10000000000000001.
    EXPECT_EQ(Value(0.1).asString(), "0.1");
    EXPECT_EQ(Value(false).asString(), "false");
    EXPECT_EQ(Value(ValueVector{}).asString(), "");
}

TEST(Value, LookupsOfAbsentEntriesGiveNull)
{
    Value root;
    // map() and array() turn a null Value into that container, so the nested list is built in one
    // step.
    root.map()["list"].array().push_back(Value("a"));
    root.map()["n"] = Value(3);

    EXPECT_EQ(root["list"][0].asString(), "a");
    EXPECT_TRUE(root["list"][5].isNull());
    // The first lookup gives null, and looking inside null gives null again.
    EXPECT_TRUE(root["missing"]["deeper"].isNull());
    EXPECT_TRUE(root["n"][0].isNull()); // not an array
    EXPECT_EQ(root["missing"].asInt(), 0);
    EXPECT_TRUE(root.contains("n"));
    EXPECT_FALSE(root.contains("missing"));
    // Still two entries: reading "missing" above did not insert it, as operator[] on a std::map
    // would.
    EXPECT_EQ(root.size(), 2u);
    EXPECT_EQ(Value(5).size(), 0u);
    EXPECT_TRUE(Value(5).asMap().empty());
}

TEST(Value, EqualityComparesTypeAndContent)
{
    EXPECT_EQ(Value(1), Value(1));
    // No conversion takes place when comparing, even though both give 1 as an int.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_EQ(Value(ValueMap{{"k", Value(ValueVector{Value(true)})}}),
              Value(ValueMap{{"k", Value(ValueVector{Value(true)})}}));
}

} // namespace
