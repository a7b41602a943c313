#include <gtest/gtest.h>

#include "puzzle/rules/SlideRules.h"

namespace {

constexpr float kUnit = 44.75f;

TEST(SlideStartTest, ThresholdAndDirection)
{
    const engine::Vec2 start{0.f, 0.f};  // exact sums, so the threshold case is exact
    const float t = rules::slideThreshold(kUnit);
    EXPECT_FLOAT_EQ(t, 8.95f);
    struct Case {
        engine::Vec2 delta;
        bool started;
        bool horizontal;
    };
    const Case cases[] = {
        {{t - 0.01f, 0.f}, false, true},        // short of the threshold
        {{t, 0.f}, true, true},                 // exactly the threshold starts
        {{-t, 3.f}, true, true},                // leftward
        {{0.f, -t}, true, false},               // downward
        {{t - 1.f, t - 1.f}, false, true},      // below on both axes
        {{10.f, 10.f}, true, true},             // a tie is horizontal
        {{-10.f, 10.f}, true, true},            // a tie with mixed signs too
        {{5.f, 10.f}, true, false},             // vertical dominates
        {{8.f, 8.5f}, false, false},            // vertical but short
    };
    for (const Case& c : cases) {
        const rules::SlideStart s = rules::trySlideStart(start, start + c.delta, kUnit);
        EXPECT_EQ(s.started, c.started) << c.delta.x << "," << c.delta.y;
        EXPECT_EQ(s.horizontal, c.horizontal) << c.delta.x << "," << c.delta.y;
        EXPECT_FLOAT_EQ(s.offset, c.horizontal ? c.delta.x : c.delta.y);
    }
}

TEST(SlideOffsetTest, AlongTheAxisWithinSixCells)
{
    const engine::Vec2 start{100.f, 200.f};
    struct Case {
        engine::Vec2 delta;
        bool horizontal;
        float offset;
    };
    const Case cases[] = {
        {{30.f, 7.f}, true, 30.f},           {{30.f, 7.f}, false, 7.f},
        {{-3.35f * kUnit, 0.f}, true, -3.35f * kUnit},
        {{0.f, 6.5f * kUnit}, false, 6.f * kUnit},  // clamped to six cells
        {{-9.f * kUnit, 0.f}, true, -6.f * kUnit},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(rules::slideOffset(start, start + c.delta, c.horizontal, kUnit), c.offset)
            << c.delta.x << "," << c.delta.y;
    EXPECT_EQ(rules::slideOffset(start, start + engine::Vec2{30.f, 0.f}, true, 0.f), 0.f);
}

TEST(BorderCrossingTest, ThePointWhereTheSegmentLeavesTheRegion)
{
    const engine::Rect region{10.f, 20.f, 60.f, 60.f}; // x 10..70, y 20..80
    struct Case {
        engine::Vec2 inside, outside, crossing;
    };
    const Case cases[] = {
        {{40.f, 50.f}, {40.f, -500.f}, {40.f, 20.f}},  // straight down, far past the edge
        {{40.f, 50.f}, {100.f, 50.f}, {70.f, 50.f}},   // right
        {{40.f, 50.f}, {0.f, 60.f}, {10.f, 57.5f}},    // left, rising
        {{60.f, 70.f}, {80.f, 100.f}, {66.6667f, 80.f}}, // the top edge comes first
        {{60.f, 70.f}, {90.f, 85.f}, {70.f, 75.f}},    // the right edge comes first
        {{70.f, 80.f}, {90.f, 90.f}, {70.f, 80.f}},    // from the corner itself
        {{40.f, 50.f}, {50.f, 60.f}, {50.f, 60.f}},    // still inside: the point itself
        {{40.f, 50.f}, {70.f, 80.f}, {70.f, 80.f}},    // on the edge counts as inside
    };
    for (const Case& c : cases) {
        const engine::Vec2 p = rules::borderCrossing(region, c.inside, c.outside);
        EXPECT_NEAR(p.x, c.crossing.x, 1e-3f) << c.outside.x << "," << c.outside.y;
        EXPECT_NEAR(p.y, c.crossing.y, 1e-3f) << c.outside.x << "," << c.outside.y;
        EXPECT_TRUE(region.containsPoint(p));
    }
}

TEST(CellIndexTest, CutsTowardZeroAndClampsTheFarEdge)
{
    const float origin = 25.75f;
    struct Case {
        float p;
        int index;
    };
    const Case cases[] = {
        {origin, 0},                    // the left/bottom edge
        {origin + kUnit - 0.01f, 0},
        {origin + kUnit, 1},
        {origin + 2.5f * kUnit, 2},
        {origin + 6.f * kUnit - 0.01f, 5},
        {origin + 6.f * kUnit, 5},      // the right/top edge: the last cell
        {origin - 0.5f, 0},             // a hair outside: cut toward zero
        {origin - 3.f * kUnit, 0},      // outside the board: kept in range
        {origin + 9.f * kUnit, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(rules::cellIndexOf(c.p, origin, kUnit), c.index) << c.p;
    EXPECT_EQ(rules::cellIndexOf(100.f, 0.f, 0.f), 0);
    EXPECT_EQ(rules::cellOf({origin + 6.f * kUnit, 72.375f}, {origin, 72.375f}, kUnit), (_PosIdx{5, 0}));
}

TEST(ReleaseCountTest, RoundsHalvesAwayFromZeroWithADeadZone)
{
    struct Case {
        float cells;
        int count;
    };
    const Case cases[] = {
        {0.f, 0},   {0.49f, 0},  {0.5f, 1},  {-0.5f, -1}, {1.6f, 2},  {0.2f, 0},  {-0.2f, 0},
        {0.21f, 0}, {1.49f, 1},  {-2.5f, -3}, {5.9f, 6},  {6.f, 6},   {7.3f, 6},  {-40.f, -6},
    };
    for (const Case& c : cases) EXPECT_EQ(rules::releaseCount(c.cells * kUnit, kUnit), c.count) << c.cells;
    EXPECT_EQ(rules::releaseCount(rules::slideThreshold(kUnit), kUnit), 0);
    EXPECT_EQ(rules::releaseCount(10.f, 0.f), 0);
}

TEST(TouchQuarterTest, LeftQuarterFirstEdgesIncluded)
{
    const engine::Size win{320.f, 480.f};
    struct Case {
        engine::Vec2 p;
        _TouchStatus status;
    };
    const Case cases[] = {
        {{10.f, 10.f}, TouchStatusLeft},    {{0.f, 0.f}, TouchStatusLeft},
        {{160.f, 100.f}, TouchStatusLeft},  // on x = W/2: the left quarter wins
        {{160.f, 240.f}, TouchStatusLeft},  // the shared corner
        {{161.f, 240.f}, TouchStatusRight}, // on y = H/2: still a lower quarter
        {{320.f, 0.f}, TouchStatusRight},   {{300.f, 241.f}, TouchStatusNone},
        {{10.f, 400.f}, TouchStatusNone},   {{-1.f, 10.f}, TouchStatusNone},
        {{321.f, 10.f}, TouchStatusNone},
    };
    for (const Case& c : cases) EXPECT_EQ(rules::touchStatusAt(c.p, win), c.status) << c.p.x << "," << c.p.y;
}

} // namespace
