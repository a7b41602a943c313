/*
 * Keeps its own cube sprites in a cross of five board copies and shows the row and column through
 * one cell, so that a slid line seems to wrap round the board. Cell data goes in through
 * setCubesData or replaceCubesData, which write it to every copy. A slide has a fixed order:
 * showCrossLines picks the cell, startSlide keeps one of the two lines, setSlideOffset moves the
 * scroll content, and endSlide turns the offset into a count and returns to rest.
 */
#include "play/SlideCubeLayer.h"

#include "engine/base/Log.h"
#include "engine/scene/JsonWriter.h"
#include "play/SlideCubeDelegate.h"
#include "puzzle/CubeSprite.h"
#include "puzzle/rules/SlideRules.h"

namespace {

constexpr const char* kLogTag = "board";
constexpr int kCells = kBoardCells;
// Overlay columns -6..11 (the board, one copy left and one right).
constexpr int kFirstColumn = -kCells;
constexpr int kLastColumn = 2 * kCells - 1;
constexpr int kCopies = 3; // the content is three boards wide and high

bool isBoardColumn(int x) { return x >= 0 && x < kCells; }

} // namespace

SlideCubeLayer* SlideCubeLayer::create(SlideCubeDelegate* delegate)
{
    auto* layer = new SlideCubeLayer();
    return engine::autoreleased(layer, layer->init(delegate));
}

bool SlideCubeLayer::init(SlideCubeDelegate* aDelegate)
{
    if (!aDelegate) {
        engine::logWrite(engine::LogPriority::Error, kLogTag, "slide overlay: no board to measure");
        return false;
    }
    const engine::Rect region = aDelegate->getGridRegion();
    if (!initWithViewSize(region.size, nullptr)) return false;
    // Set before initCubes, which measures through it. It is a plain pointer used again in
    // endSlide, so the board must still exist then.
    delegate = aDelegate;
    crossIdx = {0, 0};
    isSliding = false;
    // The scroll view's own dragging stays off: the line moves only where
    // the board puts it.
    setTouchEnabled(false);
    // The view is exactly one board in size, so clipping hides the copies until a slide brings
    // them in.
    setClippingToBounds(true);
    setDirection(engine::ScrollDirection::None);
    setBounceable(false);
    initCubes();
    return true;
}

void SlideCubeLayer::initCubes()
{
    const float unit = delegate->getGridUnit();
    const engine::Rect region = delegate->getGridRegion();
    // One board's size, used as the shift that keeps the copies at negative columns and rows
    // inside the content. With a unit of 50 it is 300: the cube at column -6 has its centre at x =
    // 25, column 0 at 325 and column 11 at 875 of 900.
    gridSize = region.size.toVec2();
    cubes.clear();
    cubes.reserve(static_cast<std::size_t>(kLastColumn - kFirstColumn + 1));
    for (int x = kFirstColumn; x <= kLastColumn; ++x) {
        // Board columns carry the copies below and above; the others one row band.
        const int firstRow = isBoardColumn(x) ? -kCells : 0;
        const int lastRow = isBoardColumn(x) ? 2 * kCells - 1 : kCells - 1;
        std::vector<CubeSprite*> column;
        column.reserve(static_cast<std::size_t>(lastRow - firstRow + 1));
        for (int y = firstRow; y <= lastRow; ++y) {
            CubeSprite* cube = CubeSprite::create();
            // A null is stored as well, since getCube finds cubes by index and a gap would shift
            // the rest of the column.
            column.push_back(cube);
            if (!cube) continue; // CubeSprite logged the missing picture
            cube->light();
            cube->setPosition({gridSize.x + (static_cast<float>(x) + 0.5f) * unit,
                               gridSize.y + (static_cast<float>(y) + 0.5f) * unit});
            cube->setVisible(false);
            getContainer()->addChild(cube);
        }
        cubes.push_back(std::move(column));
    }
    const float side = unit * kCells * kCopies;
    setContentSize(engine::Size(side, side));
    // The rest position: moved back by one board, the content shows its middle copy.
    setContentOffset(-gridSize, false);
}

CubeSprite* SlideCubeLayer::getCube(const _PosIdx& position) const { return getCube(position.x, position.y); }

// Board columns start at row -6, the others at row 0, so only the former shift y. (3, -2) is entry
// 4 of column 9 and (-2, 3) is entry 3 of column 4, while (-2, -1) lies in an empty corner of the
// cross and gives null.
CubeSprite* SlideCubeLayer::getCube(int x, int y) const
{
    const int i = x + kCells;
    const int j = isBoardColumn(x) ? y + kCells : y;
    if (i < 0 || static_cast<std::size_t>(i) >= cubes.size()) return nullptr;
    const std::vector<CubeSprite*>& column = cubes[static_cast<std::size_t>(i)];
    if (j < 0 || static_cast<std::size_t>(j) >= column.size()) return nullptr;
    return column[static_cast<std::size_t>(j)];
}

// For board cell (2, 4) the copies are (-4, 4), (8, 4), (2, 10) and (2, -2), besides the cell
// itself.
template <class Fn>
void SlideCubeLayer::forEachCopy(int x, int y, Fn&& fn) const
{
    const _PosIdx copies[] = {{x, y}, {x - kCells, y}, {x + kCells, y}, {x, y + kCells}, {x, y - kCells}};
    for (const _PosIdx& at : copies)
        if (CubeSprite* cube = getCube(at)) fn(cube);
}

void SlideCubeLayer::setCubeVisible(int x, int y, bool visible) const
{
    if (CubeSprite* cube = getCube(x, y)) cube->setVisible(visible);
}

void SlideCubeLayer::setCubesData(const CubeTable& table)
{
    for (int x = 0; x < kCells; ++x)
        for (int y = 0; y < kCells; ++y)
            replaceCubesData(x, y, table[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]);
}

void SlideCubeLayer::replaceCubesData(int x, int y, const _CubeData& cell)
{
    forEachCopy(x, y, [&cell](CubeSprite* cube) { cube->replaceData(cell); });
}

// Expects a board cell; its row and column then show 18 cubes each, sharing one. Cubes that were
// already visible stay so until hide or endSlide.
void SlideCubeLayer::showCrossLines(const _PosIdx& position)
{
    for (int x = kFirstColumn; x <= kLastColumn; ++x) setCubeVisible(x, position.y, true);
    for (int y = -kCells; y <= 2 * kCells - 1; ++y) setCubeVisible(position.x, y, true);
    crossIdx = position;
}

void SlideCubeLayer::startSlide(bool horizontal, float delta)
{
    // Only the line being slid stays; the cross cell belongs to both.
    hideLine(!horizontal, crossIdx);
    // The direction and the flag must both be set before setSlideOffset, which takes its axis from
    // the one and returns early without the other.
    setDirection(horizontal ? engine::ScrollDirection::Horizontal : engine::ScrollDirection::Vertical);
    isSliding = true;
    setSlideOffset(delta);
}

// The delta counts from rest, not from the last call: 20 and then 35 leaves the line at 35.
void SlideCubeLayer::setSlideOffset(float delta)
{
    if (!isSliding) return;
    // Content offsets are clamped to the content's three boards, which keeps
    // the line within six cells of its rest.
    engine::Vec2 offset = -gridSize;
    (getDirection() == engine::ScrollDirection::Horizontal ? offset.x : offset.y) += delta;
    setContentOffset(offset, false);
}

// Reads the offset after clamping, so it can be less than the delta asked for. With a unit of 50
// the rest is -300; a delta of 400 stops at content offset 0 and this returns 300. With no slide
// direction the result is 0.
float SlideCubeLayer::getSlideOffset() const
{
    const engine::Vec2 offset = getContentOffset();
    if (getDirection() == engine::ScrollDirection::Horizontal) return offset.x + gridSize.x;
    if (getDirection() == engine::ScrollDirection::Vertical) return offset.y + gridSize.y;
    return 0.f;
}

void SlideCubeLayer::hideLine(bool horizontal, const _PosIdx& position)
{
    if (horizontal) {
        for (int x = kFirstColumn; x <= kLastColumn; ++x)
            if (x != position.x) setCubeVisible(x, position.y, false);
    } else {
        for (int y = -kCells; y <= 2 * kCells - 1; ++y)
            if (y != position.y) setCubeVisible(position.x, y, false);
    }
}

int SlideCubeLayer::endSlide()
{
    hide();
    // Has to be read before the resets below: once the direction is None, getSlideOffset returns 0
    // and the slide would be lost.
    const int count = rules::releaseCount(getSlideOffset(), delegate->getGridUnit());

    setDirection(engine::ScrollDirection::None);
    isSliding = false;
    setContentOffset(-gridSize, false);
    crossIdx = {0, 0};
    return count;
}

void SlideCubeLayer::hide()
{
    for (const std::vector<CubeSprite*>& column : cubes)
        for (CubeSprite* cube : column)
            if (cube) cube->setVisible(false);
}

// The position is where the goal's cell (0, 0) goes. Goal cells with a colour of 0 or less are
// gaps and leave their cubes as they are; cells that fall outside the overlay are skipped.
void SlideCubeLayer::showGoal(const GoalTable& goal, _PosIdx position)
{
    for (int i = 0; i < goal.width; ++i) {
        for (int j = 0; j < goal.height; ++j) {
            if (goal.at(i, j).color <= 0) continue;
            if (CubeSprite* cube = getCube(position.x + i, position.y + j)) {
                cube->nolight();
                cube->setVisible(true);
            }
        }
    }
}

void SlideCubeLayer::describe(engine::JsonWriter& json) const
{
    ScrollView::describe(json);
    json.value("sliding", isSliding);
    json.value("slideOffset", static_cast<double>(getSlideOffset()));
}
