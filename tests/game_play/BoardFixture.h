#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "play/InputLayer.h"
#include "puzzle/GameLayer.h"
#include "puzzle/rules/LineShift.h"
#include "tests/game_play/FakeScreens.h"
#include "tests/game_play/PlayTestEnv.h"

// A board and the input layer in front of it on the running scene, with
// stand-ins for the play screen: what the drag and the key tests play on.
class BoardFixture : public PlayTest {
protected:
    static constexpr float kUnit = 44.75f;
    // No row or column of it is left as it was by a turn of 1 to 5 cells,
    // and it holds no 4, so the goal "4" is never formed.
    static inline const std::vector<std::string> kNoGoalBoard = {"111332", "312212", "231311",
                                                                 "111221", "331213", "323233"};

    // A line turned by whole cells: 'r' row index, 'c' column index.
    struct Shift {
        char line;
        int index;
        int count;
    };

    void start(_GameMode mode, const GoalRows& goal, const std::vector<std::string>& rows)
    {
        writeStages(mode, {goal});
        board = GameLayer::create(mode, selectStage(mode, 1), &screen);
        ASSERT_NE(board, nullptr);
        board->setCubesData(boardFrom(rows));
        InputLayer* input = InputLayer::create();
        ASSERT_NE(input, nullptr);
        game.board = board;
        input->setDelegate(&game);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(board, 1, 1);
        scene->addChild(input, 2, 2);
        runScene(scene);
    }

    // The slide sounds played since the last clear: "on" and "off".
    std::vector<std::string> slideSounds() const
    {
        std::vector<std::string> sounds;
        for (const std::string& s : playedSounds()) {
            if (s == "SE_Slide_On.wav") sounds.push_back("on");
            if (s == "SE_Slide_Off.wav") sounds.push_back("off");
        }
        return sounds;
    }

    static CubeTable shifted(CubeTable table, const std::vector<Shift>& shifts)
    {
        for (const Shift& s : shifts) {
            const bool row = s.line == 'r';
            rules::shiftBoard(table, row ? _PosIdx{0, s.index} : _PosIdx{s.index, 0},
                              row ? SlideDirectionHorizontal : SlideDirectionVertical, s.count);
        }
        return table;
    }

    FakeScreen screen;
    FakeGame game;
    GameLayer* board = nullptr;
};
