/*
 * Runs the sliding board: cubesData holds the colours and numbers, the cube sprites show them, and
 * the SlideCubeLayer overlay shows a line while it moves. A drag goes through touchBegan(),
 * touchMoved() and touchEnded(), an arrow slide through startKeySlide() and stepKeySlide(); both
 * use lightLines() and beginSlide() and finish in endSlideCube(). A slide changes the table only
 * there, when the overlay reports whole cells moved, so cancelling just shows the line again.
 * touchedIndex and slideDirection name the line in hand and must stay set until its board cubes
 * are visible again.
 */
#include "puzzle/GameLayer.h"

#include <algorithm>
#include <optional>

#include "common/CommonFunction.h"
#include "common/StretchedBackground.h"
#include "engine/base/Log.h"
#include "engine/input/KeyEvent.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/JsonWriter.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/FadeTo.h"
#include "engine/scene/actions/Sequence.h"
#include "engine/scene/actions/Show.h"
#include "play/SlideCubeLayer.h"
#include "puzzle/CubeSprite.h"
#include "puzzle/DealSeed.h"
#include "puzzle/GameLayerDelegate.h"
#include "puzzle/rules/Deal.h"
#include "puzzle/rules/LineShift.h"
#include "puzzle/rules/SlideRules.h"

namespace {

constexpr const char* kLogTag = "board";
constexpr float kCubeSide = 44.75f;        // one cell at scale 1, in points
constexpr float kBoardBottomMargin = 50.f; // below the board, plus half a cell
constexpr std::uint8_t kVeilOpacity = 128;
constexpr double kVeilFadeSeconds = 0.15;
constexpr const char* kKeySlideClock = "keySlide";

// The cell step of an arrow key (x right, y up); none for other keys.
std::optional<_PosIdx> arrowStep(engine::KeyCode key)
{
    switch (key) {
    case engine::KeyCode::Left: return _PosIdx{-1, 0};
    case engine::KeyCode::Right: return _PosIdx{1, 0};
    case engine::KeyCode::Up: return _PosIdx{0, 1};
    case engine::KeyCode::Down: return _PosIdx{0, -1};
    default: return std::nullopt;
    }
}

std::size_t at(int i) { return static_cast<std::size_t>(i); }
bool onBoard(int i) { return i >= 0 && i < kBoardCells; }

} // namespace

GameLayer* GameLayer::create(_GameMode mode, _StageData stage, GameLayerDelegate* delegate)
{
    auto* layer = new GameLayer();
    return engine::autoreleased(layer, layer->init(mode, stage, delegate));
}

GameLayer::~GameLayer()
{
    delegate = nullptr;
    // A key slide may still be running, and its callback holds a bare pointer to this layer.
    unscheduleAllCallbacks();
}

bool GameLayer::init(_GameMode mode, _StageData stage, GameLayerDelegate* aDelegate)
{
    if (!Layer::init()) return false;
    winSize = engine::Director::getInstance()->getWinSize();
    winCenter = winSize.toVec2() * 0.5f;
    delegate = aDelegate;
    gameMode = mode;
    stageData = stage;
    goalPosition = {0, 0};
    cubeScale = 1.f;
    isPlaying = true;
    isTouching = false;
    isSliding = false;
    slideDirection = SlideDirectionNone;

    // The grid comes first because the backing, cubes and overlay are placed by it. The overlay
    // has to exist before the deal, since setCubesData() fills it too.
    initGridCoodinate();
    setBG();
    initCubes();
    initSlideCube();
    initCursor();
    initGoal();  // before the deal, which must not already show the goal
    initCubesColor();
    setKeyboardEnabled(true);
    return true;
}

engine::Rect GameLayer::getGridRegion() { return gridRegion; }

float GameLayer::getGridUnit() { return gridUnit; }

engine::Vec2 GameLayer::getGridPosition(_PosIdx index) const
{
    if (!onBoard(index.x) || !onBoard(index.y)) return {};
    return {gridPositionsX[at(index.x)], gridPositionsY[at(index.y)]};
}

CubeSprite* GameLayer::getCube(const _PosIdx& index) const { return getCube(index.x, index.y); }

CubeSprite* GameLayer::getCube(int x, int y) const
{
    if (!onBoard(x) || !onBoard(y)) return nullptr;
    return cubes[at(x)][at(y)];
}

SlideCubeLayer* GameLayer::getSlideCube()
{
    return dynamic_cast<SlideCubeLayer*>(getChildByTag(kTagSlideCube));
}

void GameLayer::initGridCoodinate()
{
    gridUnit = cubeScale * kCubeSide;
    const float side = gridUnit * kBoardCells;
    // At scale 1 a cell is 44.75 points, so the region starts at y = 50 + 22.375 = 72.375. Six
    // cells make 268.5 points, which in a window 320 points wide puts the left edge at x = 160 -
    // 134.25 = 25.75.
    const engine::Vec2 origin(winCenter.x - side * 0.5f, kBoardBottomMargin + gridUnit * 0.5f);
    for (int i = 0; i < kBoardCells; ++i) {
        // Half a cell is added because these arrays hold cell centres: at scale 1 the bottom row
        // lies at y = 72.375 + 22.375 = 94.75 and the next at 139.5.
        gridPositionsX[at(i)] = origin.x + gridUnit * (static_cast<float>(i) + 0.5f);
        gridPositionsY[at(i)] = origin.y + gridUnit * (static_cast<float>(i) + 0.5f);
    }
    gridRegion = engine::Rect(origin, engine::Size(side, side));
}

void GameLayer::setBG()
{
    if (engine::Sprite* bg = StretchedBackground::create()) addChild(bg, kTagBackground, kTagBackground);
    auto* backing = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 255}, gridRegion.size.width,
                                               gridRegion.size.height);
    if (backing) {
        backing->setAnchorPoint({0.f, 0.f});
        backing->setPosition(gridRegion.origin);
        addChild(backing, kTagBacking, kTagBacking);
    }
}

void GameLayer::initCubes()
{
    for (int x = 0; x < kBoardCells; ++x) {
        for (int y = 0; y < kBoardCells; ++y) {
            CubeSprite* cube = CubeSprite::create();
            // The slot is written even when creation failed, so getCube() gives null for that cell
            // and its callers skip it.
            cubes[at(x)][at(y)] = cube;
            if (!cube) {
                engine::logPrint(engine::LogPriority::Error, kLogTag, "no cube picture for board cell (%d, %d)", x,
                                 y);
                continue;
            }
            cube->setScale(cubeScale);
            cube->setPosition(getGridPosition({x, y}));
            addChild(cube, kTagCube, kTagCube);
        }
    }
}

void GameLayer::initSlideCube()
{
    SlideCubeLayer* slide = SlideCubeLayer::create(this);
    if (!slide) {
        engine::logWrite(engine::LogPriority::Error, kLogTag, "the slide overlay could not be created");
        return;
    }
    slide->setPosition(gridRegion.origin);
    addChild(slide, kTagSlideCube, kTagSlideCube);
}

void GameLayer::initCursor()
{
    engine::Sprite* cursor = engine::Sprite::createWithSpriteFrameName("main_cursor.png");
    if (!cursor) return; // the missing frame is logged; keys still play, unseen
    cursor->setScale(cubeScale);
    cursor->setVisible(false);
    addChild(cursor, kTagCursor, kTagCursor);
    placeCursor();
}

// Puts the cursor on its cell, pushed by `shift` points along the running slide: up or down for a
// vertical one, otherwise sideways. stepKeySlide() passes the line's own offset, which keeps the
// cursor on its moving cube.
void GameLayer::placeCursor(float shift)
{
    engine::Node* cursor = getChildByTag(kTagCursor);
    if (!cursor) return;
    engine::Vec2 p = getGridPosition(cursorIndex);
    (slideDirection == SlideDirectionVertical ? p.y : p.x) += shift;
    cursor->setPosition(p);
}

void GameLayer::setCursorShown(bool shown)
{
    isCursorShown = shown;
    if (engine::Node* cursor = getChildByTag(kTagCursor)) cursor->setVisible(shown);
}

// Collects the delegate's count for each colour, zero when there is no delegate, and has the rules
// deal a board from the counts and the goal. goalData must therefore be set before this runs.
void GameLayer::initDataArray()
{
    rules::ColourCounts counts{};
    for (int colour = 1; colour <= kColorCount; ++colour)
        counts[at(colour - 1)] = delegate ? delegate->getCubesCount(colour) : 0;
    const rules::Deal deal = rules::dealForPlay(goalData, counts, gameMode, DealSeed::getInstance()->getSeed());
    // The goal was still showing after the last redeal. The first deal is not a redeal, hence the
    // + 1 in the message.
    if (deal.goalShown)
        engine::logPrint(engine::LogPriority::Warn, kLogTag,
                         "mode %d, stage %d: the goal is on the board in all %d deals; play starts with it formed", gameMode,
                         stageData.level, deal.redeals + 1);
    cubesData = deal.board;
}

void GameLayer::initCubesColor()
{
    initDataArray();
    setCubesData(cubesData);
}

// Refreshes table, sprites and overlay together, so that the overlay's copies match the board when
// a line is next lit.
void GameLayer::setCubesData(const CubeTable& table)
{
    cubesData = table;
    for (int x = 0; x < kBoardCells; ++x)
        for (int y = 0; y < kBoardCells; ++y)
            if (CubeSprite* cube = getCube(x, y)) cube->replaceData(cubesData[at(x)][at(y)]);
    if (SlideCubeLayer* slide = getSlideCube()) slide->setCubesData(cubesData);
}

void GameLayer::describe(engine::JsonWriter& json) const
{
    Layer::describe(json);
    json.beginArray("gridRegion");
    for (float v : {gridRegion.origin.x, gridRegion.origin.y, gridRegion.size.width, gridRegion.size.height})
        json.value({}, static_cast<double>(v));
    json.endArray();
    json.value("gridUnit", static_cast<double>(gridUnit));
    json.value("playing", isPlaying);
    json.value("touching", isTouching);
    json.value("sliding", isSliding);
    // The id has a meaning only while a finger holds the board.
    if (isTouching) json.value("touchId", touchId);
    json.value("keySliding", isKeySliding);
    if (isCursorShown) {
        json.beginArray("cursor");
        json.value({}, cursorIndex.x);
        json.value({}, cursorIndex.y);
        json.endArray();
    }
    json.beginArray("goalPosition");
    json.value({}, goalPosition.x);
    json.value({}, goalPosition.y);
    json.endArray();
    json.beginArray("rows");
    // Rows are written from the bottom one (y = 0) upwards, one digit per cell: a row with colours
    // 0, 3, 1, 1, 4, 2 becomes "031142".
    for (int y = 0; y < kBoardCells; ++y) {
        char row[kBoardCells + 1] = {};
        for (int x = 0; x < kBoardCells; ++x) row[x] = static_cast<char>('0' + cubesData[at(x)][at(y)].color);
        json.value({}, std::string_view(row, kBoardCells));
    }
    json.endArray();
}

void GameLayer::touchStatusDidChanged(_TouchStatus) {}

namespace {
// Touches count only while the main loop runs and the board is in play.
bool acceptsTouches(bool playing) { return playing && !engine::Director::getInstance()->isPaused(); }
} // namespace

void GameLayer::touchBegan(int id, engine::Vec2 location)
{
    // The keyboard's cursor gives way to the finger.
    setCursorShown(false);
    // A touch beside the board ends here: it has hidden the cursor but starts no drag.
    if (!acceptsTouches(isPlaying) || !gridRegion.containsPoint(location)) return;
    // While the owner (or a key) slides, another finger is ignored: the line
    // being moved stays the one that is shifted at the end.
    if (isSliding || isKeySliding) return;
    // Before a slide a new finger takes the drag over: the old cross goes out
    // first, so that only the lines under the new finger stay lit.
    if (isTouching) {
        if (SlideCubeLayer* slide = getSlideCube()) slide->hide();
    }
    touchId = id;
    touchStartPosition = location;
    lastTouchPosition = location;
    isTouching = true;
    lightSlideCube(location);
}

void GameLayer::lightSlideCube(engine::Vec2 location)
{
    lightLines(rules::cellOf(location, gridRegion.origin, gridUnit));
    // Keys go on from the cell last touched.
    cursorIndex = touchedIndex;
    placeCursor();
}

// Shared by finger drags and key slides. touchedIndex fixes which row or column can move, and it
// stays put however far the finger wanders afterwards.
void GameLayer::lightLines(const _PosIdx& index)
{
    CommonFunction::myEffectPlayWithFile("SE_Slide_On.wav");
    touchedIndex = index;
    if (SlideCubeLayer* slide = getSlideCube()) slide->showCrossLines(touchedIndex);
}

void GameLayer::touchMoved(int id, engine::Vec2 location)
{
    if (!acceptsTouches(isPlaying) || !isOwner(id)) return;
    if (!gridRegion.containsPoint(location)) {
        leaveBoard(location);
        return;
    }
    // Stored only after the bounds check, so that leaveBoard() still has the last point on the
    // board to measure the crossing from.
    lastTouchPosition = location;
    if (isSliding) {
        followSlideCube(location);
    } else {
        // Until the start test passes the whole cross stays lit, and each further move is tried
        // again from the point where the finger came down.
        isSliding = checkStartSlideCube(location);
    }
}

void GameLayer::leaveBoard(engine::Vec2 location)
{
    // A fast finger can jump far past the edge in one move; the drag counts
    // where it crossed the border, as if it had been released there.
    const engine::Vec2 edge = rules::borderCrossing(gridRegion, lastTouchPosition, location);
    if (isSliding) {
        followSlideCube(edge);
    } else {
        // A quick flick can leave the board before any slide has begun, so the edge point gets its
        // own start test. The result need not be kept: endSlideCube() goes by slideDirection,
        // which beginSlide() sets.
        checkStartSlideCube(edge);
    }
    isTouching = false;
    isSliding = false;
    endSlideCube();
}

// The release point is not used: the line stays where the last move put it, and the overlay rounds
// from there.
void GameLayer::touchEnded(int id, engine::Vec2)
{
    if (!acceptsTouches(isPlaying) || !isOwner(id)) return;
    isTouching = false;
    isSliding = false;
    endSlideCube();
}

void GameLayer::touchCancelled(int id)
{
    if (isOwner(id)) cancelDrag();
}

// Ends a drag or key slide without playing it. The cell count that endSlide() returns is dropped
// on purpose, so the table keeps its state from before the slide.
void GameLayer::cancelDrag()
{
    if (!isTouching && !isKeySliding) return;
    isTouching = false;
    isSliding = false;
    stopKeySlide();
    if (SlideCubeLayer* slide = getSlideCube()) slide->endSlide();
    // Needs the line as it was, so touchedIndex and slideDirection are reset only below. Before a
    // slide has begun there is no direction and nothing is hidden.
    setLineVisible(slideDirection, touchedIndex, true);
    touchedIndex = {0, 0};
    slideDirection = SlideDirectionNone;
    // Takes back the shift a key slide had given the cursor; that slide changes cursorIndex only
    // when it completes.
    placeCursor();
}

bool GameLayer::checkStartSlideCube(engine::Vec2 location)
{
    const rules::SlideStart start = rules::trySlideStart(touchStartPosition, location, gridUnit);
    if (!start.started) return false;
    beginSlide(start.horizontal, rules::slideOffset(touchStartPosition, location, start.horizontal, gridUnit));
    return true;
}

// Hands the line over to the overlay: the board's own cubes in it are hidden, or they would show
// along with the moving copies. The direction set here holds until the slide ends.
void GameLayer::beginSlide(bool horizontal, float offset)
{
    if (SlideCubeLayer* slide = getSlideCube()) slide->startSlide(horizontal, offset);
    slideDirection = horizontal ? SlideDirectionHorizontal : SlideDirectionVertical;
    setLineVisible(slideDirection, touchedIndex, false);
}

void GameLayer::followSlideCube(engine::Vec2 location)
{
    const bool horizontal = slideDirection == SlideDirectionHorizontal;
    // Worked out afresh from the starting point on every move, so small errors cannot add up and a
    // finger that returns brings the line back.
    const float offset = rules::slideOffset(touchStartPosition, location, horizontal, gridUnit);
    if (SlideCubeLayer* slide = getSlideCube()) slide->setSlideOffset(offset);
}

void GameLayer::endSlideCube()
{
    CommonFunction::myEffectPlayWithFile("SE_Slide_Off.wav");
    SlideCubeLayer* slide = getSlideCube();
    // Zero means that the line fell back to its old place or that there is no overlay; the table
    // then stays as it is.
    const int count = slide ? slide->endSlide() : 0;
    setLineVisible(slideDirection, touchedIndex, true);
    if (count != 0) {
        shiftCubes(touchedIndex, slideDirection, count);
        // The goal is looked for only after a move of whole cells, so a mere touch cannot end the
        // game, even on a board dealt with the goal already formed.
        if (checkGoal()) endGame();
    }
    touchedIndex = {0, 0};
    slideDirection = SlideDirectionNone;
}

bool GameLayer::onKeyPressed(const engine::KeyEvent& key)
{
    const std::optional<_PosIdx> step = arrowStep(key.getKey());
    // Other keys are reported as unhandled.
    if (!step) return false;
    // Arrows are the board's even when it cannot use them now.
    if (!acceptsTouches(isPlaying) || isKeySliding) return true;
    // A finger owns the board; and one press, one cell: a held key does not
    // turn the line on and on.
    if (key.isShift() && (isTouching || key.isRepeat())) return true;
    if (!isCursorShown) {
        // The first arrow only shows where the cursor is.
        setCursorShown(true);
    } else if (key.isShift()) {
        // One part of the step is zero, so the sum is the signed step along the line: left (-1, 0)
        // gives -1, up (0, 1) gives 1.
        startKeySlide(step->x != 0, step->x + step->y);
    } else {
        // The walking cursor stops at the edge instead of wrapping: a step right from column 5
        // stays at 5.
        cursorIndex = {std::clamp(cursorIndex.x + step->x, 0, kBoardCells - 1),
                       std::clamp(cursorIndex.y + step->y, 0, kBoardCells - 1)};
        placeCursor();
    }
    return true;
}

void GameLayer::startKeySlide(bool horizontal, int step)
{
    lightLines(cursorIndex);
    // A key needs no start distance as a finger does: the line begins at rest, and stepKeySlide()
    // carries it exactly one cell.
    beginSlide(horizontal, 0.f);
    isKeySliding = true;
    keySlideStep = step;
    keySlideTime = 0.f;
    schedule([this](float dt) { stepKeySlide(dt); }, kKeySlideClock);
}

void GameLayer::stepKeySlide(float dt)
{
    keySlideTime += dt;
    // Frames of 1/60 s add up to a hair under 0.1 s: the sixth one ends it.
    const bool done = keySlideTime + 1e-4f >= kKeySlideSeconds;
    // The offset grows evenly with time: halfway through a step of -1, with cells of 44.75 points,
    // it is -22.375. The last frame uses exactly one cell however late it comes, so the overlay
    // has a whole cell to report.
    const float offset = static_cast<float>(keySlideStep) * gridUnit * (done ? 1.f : keySlideTime / kKeySlideSeconds);
    if (SlideCubeLayer* slide = getSlideCube()) slide->setSlideOffset(offset);
    placeCursor(offset);
    if (!done) return;
    stopKeySlide();
    // The cursor stays on its cube, which wraps round the line.
    int& along = slideDirection == SlideDirectionHorizontal ? cursorIndex.x : cursorIndex.y;
    // kBoardCells is added first because the remainder of a negative number is negative in C++: a
    // step of -1 from column 0 gives (0 - 1 + 6) % 6 = 5, and a step of 1 from column 5 gives 12 %
    // 6 = 0.
    along = (along + keySlideStep + kBoardCells) % kBoardCells;
    // Must come after the cursor's move, because it clears the slideDirection that chose the axis
    // there.
    endSlideCube();
    // Drops the last frame's shift; the cursor now rests on its new cell.
    placeCursor();
}

void GameLayer::stopKeySlide()
{
    if (!isKeySliding) return;
    isKeySliding = false;
    unschedule(kKeySlideClock);
}

// A horizontal line is row index.y, walked through its columns; a vertical one is column index.x,
// walked through its rows. A drag that never became a slide has no direction and changes nothing.
void GameLayer::setLineVisible(_SlideDirection direction, const _PosIdx& index, bool visible)
{
    if (direction == SlideDirectionNone) return;
    const bool horizontal = direction == SlideDirectionHorizontal;
    for (int i = 0; i < kBoardCells; ++i) {
        if (CubeSprite* cube = horizontal ? getCube(i, index.y) : getCube(index.x, i)) cube->setVisible(visible);
    }
}

void GameLayer::shiftCubes(const _PosIdx& index, _SlideDirection direction, int count)
{
    const bool horizontal = direction == SlideDirectionHorizontal;
    if (!horizontal && direction != SlideDirectionVertical) return;
    // Only the coordinate that names the line is checked: the row for a horizontal shift, the
    // column for a vertical one.
    if (horizontal ? !onBoard(index.y) : !onBoard(index.x)) return;

    // The sprites stay in their cells and only take on new contents, so the table has to be
    // shifted before they are refilled. After one cell to the right, column 0 shows what column 5
    // held.
    rules::shiftBoard(cubesData, index, direction, count);
    for (int i = 0; i < kBoardCells; ++i) {
        const int x = horizontal ? i : index.x;
        const int y = horizontal ? index.y : i;
        if (CubeSprite* cube = getCube(x, y)) cube->replaceData(cubesData[at(x)][at(y)]);
    }
    // The overlay keeps its own copies; without this the next lit line would show the old cubes.
    if (SlideCubeLayer* slide = getSlideCube()) slide->setCubesData(cubesData);
}

void GameLayer::endGame()
{
    // Cleared first, so touches and arrows are refused from here on. The delegate hears of the end
    // last, when the closing effect is already set up.
    isPlaying = false;
    setCursorShown(false);
    showEndingEffect();
    if (delegate) delegate->endGame();
}

void GameLayer::showEndingEffect()
{
    auto* veil = engine::ColorLayer::create(engine::Color4B{0, 0, 0, kVeilOpacity}, gridRegion.size.width,
                                            gridRegion.size.height);
    if (veil) {
        veil->setAnchorPoint({0.f, 0.f});
        veil->setPosition(gridRegion.origin);
        addChild(veil, kTagVeil, kTagVeil);
        // Starts hidden at opacity 0, so that Show reveals nothing yet and FadeTo can raise it to
        // 128; otherwise the board would darken at once.
        veil->setVisible(false);
        veil->setOpacity(0);
        veil->runAction(engine::Sequence::create({engine::Show::create(),
                                                  engine::FadeTo::create(kVeilFadeSeconds, kVeilOpacity)}));
    }
    // The matched cells are shown even when the veil could not be made.
    if (SlideCubeLayer* slide = getSlideCube()) slide->showGoal(goalData, goalPosition);
    CommonFunction::myEffectPlayWithFile("SE_Success.wav");
}
