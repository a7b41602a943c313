/*
 * Builds on the play tests' helpers: a tap is finger 0 pressed and released at one point with a
 * 1/60 s frame after each, and sounds are counted from the list of those played.
 */
#include "tests/game_screens/ScreenTestEnv.h"

#include <algorithm>

#include "engine/scene/Node.h"

void ScreenTest::writeStageCount(_GameMode mode, int count)
{
    writeStages(mode, std::vector<GoalRows>(static_cast<std::size_t>(count), GoalRows({"1"})));
}

void ScreenTest::tap(const engine::Node* node) { tapAt(centreOf(node)); }

void ScreenTest::tapAt(engine::Vec2 point)
{
    down(0, point);
    advance(1.0 / 60.0);
    up(0, point);
    advance(1.0 / 60.0);
}

int ScreenTest::playedCount(const std::string& name) const
{
    const std::vector<std::string> sounds = playedSounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}
