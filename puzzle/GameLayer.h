#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "play/SlideCubeDelegate.h"
#include "puzzle/GameTypes.h"
#include "puzzle/rules/GoalPattern.h"

class CubeSprite;
class GameLayerDelegate;

namespace engine {
class KeyEvent;
}
class SlideCubeLayer;

// The board of one stage: 6 x 6 cubes, a row or column of which the player
// drags; on release the line rotates and the stage's goal is searched. The
// input layer forwards touches in window points; the slide overlay (a child)
// draws the dragged line and measures it.
//
// On the desktop the board also plays by keys. The arrows move a cell
// cursor (a frame over one cube), shown from the first arrow on and hidden
// again by the next touch, which also takes it to the cell touched.
// Shift+arrow carries the cursor's row (left, right) or column (up, down)
// one cell through the overlay over kKeySlideSeconds and then applies it as
// a released one-cell drag does (both slide sounds, the goal search, the
// clear); the cursor moves on with its cube. A key slide is ignored while a
// finger owns a drag, while another key slide runs and once the stage is
// cleared; a touch-down during one is ignored.
class GameLayer : public engine::Layer, public SlideCubeDelegate {
public:
    // Children, z-order and tag alike.
    enum Tag : int { kTagBackground = 1, kTagBacking = 2, kTagCube = 3, kTagVeil = 4, kTagSlideCube = 5, kTagCursor = 6 };
    // How long a key slide carries its line one cell.
    static constexpr float kKeySlideSeconds = 0.1f;

    static GameLayer* create(_GameMode mode, _StageData stage, GameLayerDelegate* delegate);
    ~GameLayer() override;

    bool init(_GameMode mode, _StageData stage, GameLayerDelegate* delegate);
    const char* className() const override { return "GameLayer"; }
    // The scene dump also shows the board's region, play state and content
    // (rows from the bottom, one colour digit a cell).
    void describe(engine::JsonWriter& json) const override;

    // SlideCubeDelegate
    engine::Rect getGridRegion() override;
    float getGridUnit() override;

    engine::Vec2 getGridPosition(_PosIdx index) const;
    // The cube node at [x][y]; null outside 0..5.
    CubeSprite* getCube(const _PosIdx& index) const;
    CubeSprite* getCube(int x, int y) const;
    SlideCubeLayer* getSlideCube();

    // Every finger's touches, by the engine's id, in window points, from the
    // input layer (virtual so that a screen or a test can observe them). One
    // finger owns the drag: the one that last touched down inside the board
    // before a slide started. Its ownership ends when it lifts, is cancelled
    // or leaves the board; other fingers never move, hold back or apply it,
    // and a finger that touches down while the owner slides is ignored.
    virtual void touchBegan(int touchId, engine::Vec2 location);
    virtual void touchMoved(int touchId, engine::Vec2 location);
    virtual void touchEnded(int touchId, engine::Vec2 location);
    // The system took a finger away (a call, the app leaving the screen):
    // the owner's drag is dropped as cancelDrag() drops it; another finger's
    // cancel changes nothing.
    virtual void touchCancelled(int touchId);
    // Drops the owned drag, or the key slide, if any: its line goes back,
    // nothing shifts, no sound plays, and its finger owns nothing afterwards
    // (the pause window opening, a cancelled owner).
    void cancelDrag();

    // The arrow keys (see above); other keys are not the board's.
    bool onKeyPressed(const engine::KeyEvent& key) override;
    virtual void touchStatusDidChanged(_TouchStatus status);

    // Rotates row index.y (horizontal) or column index.x (vertical) by count
    // cells, keeping data, cube nodes and the overlay in step.
    void shiftCubes(const _PosIdx& index, _SlideDirection direction, int count);
    // Stops play and shows the found goal over the dimmed board.
    void endGame();

    // Goal matching (GameLayerGoal.cpp).
    void initGoal();
    bool checkGoal();
    bool checkArrayContainArray(const GoalTable& goal, const CubeTable& board, const _PosIdx& position) const;
    bool checkBorderColor(const GoalTable& goal, const CubeTable& board, const _PosIdx& position) const;

    // Whether a drag from the touch's start to `location` starts a slide; if so
    // the overlay is told and the direction is fixed.
    bool checkStartSlideCube(engine::Vec2 location);
    // Puts the sliding line where the owner's drag to `location` takes it.
    void followSlideCube(engine::Vec2 location);

    // Lays out a given board instead of the deal (tests, replays), keeping
    // cube nodes and overlay in step.
    void setCubesData(const CubeTable& table);
    const CubeTable& getCubesData() const { return cubesData; }
    const GoalTable& getGoalData() const { return goalData; }
    _PosIdx getGoalPosition() const { return goalPosition; }
    _PosIdx getTouchedIndex() const { return touchedIndex; }
    bool getIsPlaying() const { return isPlaying; }
    bool getIsTouching() const { return isTouching; }
    // The finger that owns the drag while getIsTouching().
    int getTouchId() const { return touchId; }
    bool getIsSliding() const { return isSliding; }
    _SlideDirection getSlideDirection() const { return slideDirection; }
    _PosIdx getCursorIndex() const { return cursorIndex; }
    bool getIsCursorShown() const { return isCursorShown; }
    bool getIsKeySliding() const { return isKeySliding; }

protected:
    GameLayer() = default;
    using engine::Layer::init;

    void initGridCoodinate();
    void setBG();
    void initCubes();
    void initSlideCube();
    void initCubesColor();
    void initDataArray();
    void lightSlideCube(engine::Vec2 location);
    // Lights the row and column through `index`, with the slide-on sound.
    void lightLines(const _PosIdx& index);
    // The overlay takes the line through touchedIndex, `offset` points on.
    void beginSlide(bool horizontal, float offset);
    void endSlideCube();
    // The cursor (a child) at its cell, `shift` points along the sliding
    // line's axis; shown or hidden.
    void initCursor();
    void placeCursor(float shift = 0.f);
    void setCursorShown(bool shown);
    // Shift+arrow: the cursor's line one cell by `step` (+1 right or up).
    void startKeySlide(bool horizontal, int step);
    void stepKeySlide(float dt);
    // Stops the key slide's clock and its state; the line is left to the caller.
    void stopKeySlide();
    bool isOwner(int id) const { return isTouching && id == touchId; }
    // The owner moved off the board to `location`: the drag counts where it
    // crossed the border, and is released there.
    void leaveBoard(engine::Vec2 location);
    // Shows or hides the board's own cubes of the sliding line, so that only
    // the overlay's moving copy is seen while it slides.
    void setLineVisible(_SlideDirection direction, const _PosIdx& index, bool visible);
    void showEndingEffect();

    engine::Size winSize;
    engine::Vec2 winCenter;
    GameLayerDelegate* delegate = nullptr;
    _GameMode gameMode = GameModeEasy;
    _StageData stageData;
    _PosIdx goalPosition;
    std::array<float, kBoardCells> gridPositionsX{};
    std::array<float, kBoardCells> gridPositionsY{};
    float cubeScale = 1.f;
    float gridUnit = 0.f;
    engine::Rect gridRegion;
    std::array<std::array<CubeSprite*, kBoardCells>, kBoardCells> cubes{};
    CubeTable cubesData{};
    GoalTable goalData;
    engine::Vec2 touchStartPosition;
    // The owner's last position inside the board.
    engine::Vec2 lastTouchPosition;
    _PosIdx touchedIndex;
    int touchId = 0;
    // The keyboard's cursor: its cell and whether it is on view. It starts
    // by the middle, on view whatever the window (a landscape one cuts the
    // board's top row).
    _PosIdx cursorIndex{2, 3};
    bool isCursorShown = false;
    // The key slide under way: its direction's sign and the time it has run.
    bool isKeySliding = false;
    int keySlideStep = 0;
    float keySlideTime = 0.f;
    bool isPlaying = false;
    bool isTouching = false;
    bool isSliding = false;
    _SlideDirection slideDirection = SlideDirectionNone;
};
