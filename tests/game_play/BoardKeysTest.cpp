// Keyboard play on the board through the engine's key dispatch, beside the
// real touch dispatch: the arrows' cell cursor, Shift+arrow slides of one
// cell, and when a key slide is ignored.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/KeyEvent.h"
#include "engine/scene/Director.h"
#include "play/SlideCubeLayer.h"
#include "puzzle/CubeSprite.h"
#include "puzzle/GameLayer.h"
#include "tests/game_play/BoardFixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class BoardKeysTest : public BoardFixture {
protected:
    // A key pressed and released as the keyboard gives it; whether the
    // press was used by someone.
    static bool key(engine::KeyCode code, bool shift = false, bool held = false)
    {
        engine::Director* director = engine::Director::getInstance();
        const bool used = director->dispatchKey(engine::KeyEvent(code, engine::KeyAction::Pressed, shift, held));
        director->dispatchKey(engine::KeyEvent(code, engine::KeyAction::Released, shift));
        return used;
    }

    // Plays steps, one a string: "left", "shift+up", "held shift+right" (the
    // keyboard's repeat), "touch X Y" and "lift X Y" (finger 0 on the centre
    // of cell X, Y), "frames N", "cancel" (the board drops its drag).
    void play(const std::vector<std::string>& steps)
    {
        for (const std::string& step : steps) {
            std::istringstream in(step);
            std::string word;
            in >> word;
            if (word == "touch" || word == "lift") {
                int x = 0, y = 0;
                in >> x >> y;
                (word == "touch" ? down : up)(0, board->getGridPosition({x, y}));
            } else if (word == "frames") {
                int n = 0;
                in >> n;
                advance(n * kFrame);
            } else if (word == "cancel") {
                board->cancelDrag();
            } else {
                const bool held = word == "held";
                if (held) in >> word;
                const bool shift = word.rfind("shift+", 0) == 0;
                const auto code = engine::KeyEvent::fromName(shift ? word.substr(6) : word);
                ASSERT_TRUE(code) << "no key " << step;
                EXPECT_TRUE(key(*code, shift, held)) << "the board uses the arrows: " << step;
            }
        }
    }

    engine::Node* cursor() const { return board->getChildByTag(GameLayer::kTagCursor); }
};

// Each case: the steps, then the lines a player expects to have turned, the
// slide sounds heard and where the cursor is on view (none: hidden).
TEST_F(BoardKeysTest, ArrowsMoveTheCursorAndShiftArrowsTurnItsLineOneCell)
{
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::vector<Shift> shifts;
        std::vector<std::string> sounds;
        std::optional<_PosIdx> cursor;
    };
    const Case cases[] = {
        {"no cursor until a key is pressed", {}, {}, {}, std::nullopt},
        {"the first arrow only shows it, by the middle", {"right"}, {}, {}, _PosIdx{2, 3}},
        {"the arrows move it", {"down", "right", "right", "down"}, {}, {}, _PosIdx{4, 2}},
        {"it stops at the top and left edges",
         {"up", "left", "up", "left", "up", "left", "up", "left", "up", "left"},
         {},
         {},
         _PosIdx{0, 5}},
        {"and at the bottom and right edges",
         {"down", "down", "down", "down", "down", "down", "down", "right", "right", "right", "right", "right",
          "right", "right"},
         {},
         {},
         _PosIdx{5, 0}},
        {"held arrows go on moving it", {"up", "held right", "held right"}, {}, {}, _PosIdx{4, 3}},
        {"a touch hides it", {"right", "right", "touch 3 2", "lift 3 2"}, {}, {"on", "off"}, std::nullopt},
        {"the next arrow shows it on the cell touched", {"right", "touch 3 2", "lift 3 2", "left"}, {},
         {"on", "off"}, _PosIdx{3, 2}},
        {"shift+right carries the row right, the cursor with its cube",
         {"touch 1 3", "lift 1 3", "right", "shift+right", "frames 6"},
         {{'r', 3, 1}},
         {"on", "off", "on", "off"},
         _PosIdx{2, 3}},
        {"shift+left from the left edge: the cursor wraps with its cube",
         {"touch 0 3", "lift 0 3", "right", "shift+left", "frames 6"},
         {{'r', 3, -1}},
         {"on", "off", "on", "off"},
         _PosIdx{5, 3}},
        {"shift+up carries the column up, wrapping at the top",
         {"touch 2 5", "lift 2 5", "up", "shift+up", "frames 6"},
         {{'c', 2, 1}},
         {"on", "off", "on", "off"},
         _PosIdx{2, 0}},
        {"shift+down carries the column down",
         {"touch 4 1", "lift 4 1", "up", "shift+down", "frames 6"},
         {{'c', 4, -1}},
         {"on", "off", "on", "off"},
         _PosIdx{4, 0}},
        {"two slides one after the other", {"right", "shift+right", "frames 6", "shift+right", "frames 6"},
         {{'r', 3, 1}, {'r', 3, 1}}, {"on", "off", "on", "off"}, _PosIdx{4, 3}},
        {"a first shift+arrow only shows the cursor", {"shift+right", "frames 6"}, {}, {}, _PosIdx{2, 3}},
        {"a held shift+arrow turns nothing more",
         {"right", "shift+right", "frames 6", "held shift+right", "frames 6"},
         {{'r', 3, 1}},
         {"on", "off"},
         _PosIdx{3, 3}},
        {"ignored while a finger owns a drag",
         {"touch 1 1", "right", "shift+right", "frames 6", "lift 1 1"},
         {},
         {"on", "off"},
         _PosIdx{1, 1}},
        {"ignored while a finger owns a drag, and shows no cursor",
         {"touch 1 1", "shift+right", "frames 6", "lift 1 1"},
         {},
         {"on", "off"},
         std::nullopt},
        {"ignored while a key slide runs, and so are the arrows",
         {"right", "shift+right", "frames 2", "shift+up", "down", "frames 6"},
         {{'r', 3, 1}},
         {"on", "off"},
         _PosIdx{3, 3}},
        {"a touch-down during a key slide is ignored but hides the cursor",
         {"right", "shift+down", "frames 2", "touch 4 4", "frames 6", "lift 4 4", "right"},
         {{'c', 2, -1}},
         {"on", "off"},
         _PosIdx{2, 2}},
        {"a dropped drag drops the key slide: nothing turns, the cursor stays",
         {"right", "shift+up", "frames 3", "cancel", "frames 6"},
         {},
         {"on"},
         _PosIdx{2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(GameModeNormal, {{"4"}}, kNoGoalBoard);
        const CubeTable before = board->getCubesData();
        clearSounds();
        play(c.steps);
        EXPECT_EQ(board->getCubesData(), shifted(before, c.shifts));
        EXPECT_EQ(slideSounds(), c.sounds);
        EXPECT_FALSE(board->getIsKeySliding());
        EXPECT_FALSE(board->getSlideCube()->getIsSliding());
        ASSERT_NE(cursor(), nullptr);
        EXPECT_EQ(board->getIsCursorShown(), c.cursor.has_value());
        EXPECT_EQ(cursor()->isVisible(), c.cursor.has_value());
        if (c.cursor) {
            EXPECT_EQ(board->getCursorIndex(), *c.cursor);
            EXPECT_EQ(cursor()->getPosition(), board->getGridPosition(*c.cursor));
        }
        for (int x = 0; x < kBoardCells; ++x)
            for (int y = 0; y < kBoardCells; ++y) EXPECT_TRUE(board->getCube(x, y)->isVisible()) << x << "," << y;
    }
}

// The line moves through the overlay over 0.1 s, evenly, the cursor on it;
// the board's own cubes of the line are hidden meanwhile, and the turn comes
// with the sixth frame.
TEST_F(BoardKeysTest, TheLineTravelsOneCellInATenthOfASecond)
{
    start(GameModeNormal, {{"4"}}, kNoGoalBoard);
    play({"touch 2 1", "lift 2 1", "up", "shift+left"});
    const CubeTable before = board->getCubesData();
    const engine::Vec2 rest = board->getGridPosition({2, 1});
    SlideCubeLayer* overlay = board->getSlideCube();
    for (int frame = 1; frame <= 5; ++frame) {
        advance(kFrame);
        SCOPED_TRACE(frame);
        EXPECT_TRUE(board->getIsKeySliding());
        EXPECT_NEAR(overlay->getSlideOffset(), -kUnit * static_cast<float>(frame) / 6.f, 1e-3f);
        EXPECT_NEAR(cursor()->getPositionX(), rest.x - kUnit * static_cast<float>(frame) / 6.f, 1e-3f);
        EXPECT_FALSE(board->getCube(4, 1)->isVisible()) << "the board's line gives way to the overlay's";
        EXPECT_TRUE(board->getCube(4, 2)->isVisible());
        EXPECT_EQ(board->getCubesData(), before);
    }
    advance(kFrame);
    EXPECT_FALSE(board->getIsKeySliding());
    EXPECT_EQ(board->getCubesData(), shifted(before, {{'r', 1, -1}}));
    EXPECT_EQ(cursor()->getPosition(), board->getGridPosition({1, 1}));
}

// A key slide that forms the goal ends play as a drag would; from then on the
// keys turn nothing and show no cursor.
TEST_F(BoardKeysTest, AKeySlideThatFormsTheGoalEndsPlay)
{
    start(GameModeEasy, {{"12"}}, {"", "", "", "", "020000", "100000"});
    play({"touch 1 1", "lift 1 1", "left", "shift+down", "frames 6"});
    EXPECT_EQ(rowOf(board->getCubesData(), 0), "120000");
    EXPECT_FALSE(board->getIsPlaying());
    EXPECT_EQ(screen.endGames, 1);
    EXPECT_EQ(playedSounds().back(), "SE_Success.wav");
    EXPECT_FALSE(board->getIsCursorShown());
    const CubeTable after = board->getCubesData();
    clearSounds();
    play({"right", "shift+right", "frames 6", "shift+up", "frames 6"});
    EXPECT_EQ(board->getCubesData(), after);
    EXPECT_FALSE(board->getIsCursorShown());
    EXPECT_TRUE(playedSounds().empty());
}

// Keys that are not the board's go on to whoever is behind it (the play
// screen's Escape); while the main loop is paused the arrows do nothing.
TEST_F(BoardKeysTest, OnlyTheArrowsAreTheBoards)
{
    start(GameModeNormal, {{"4"}}, kNoGoalBoard);
    for (engine::KeyCode other : {engine::KeyCode::Escape, engine::KeyCode::Enter, engine::KeyCode::Space})
        EXPECT_FALSE(key(other)) << engine::KeyEvent::nameOf(other);
    engine::Director::getInstance()->pause();
    EXPECT_TRUE(key(engine::KeyCode::Right));
    EXPECT_FALSE(board->getIsCursorShown());
    engine::Director::getInstance()->resume();
    EXPECT_TRUE(key(engine::KeyCode::Right));
    EXPECT_TRUE(board->getIsCursorShown());
}

} // namespace
