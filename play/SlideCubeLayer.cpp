#include "play/SlideCubeLayer.h"

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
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
    delegate = aDelegate;
    crossIdx = {0, 0};
    isTouchEnabled = true;
    isSliding = false;
    setTouchEnabled(true);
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
    setContentOffset(-gridSize, false);
}

CubeSprite* SlideCubeLayer::getCube(const _PosIdx& position) const { return getCube(position.x, position.y); }

CubeSprite* SlideCubeLayer::getCube(int x, int y) const
{
    const int i = x + kCells;
    const int j = isBoardColumn(x) ? y + kCells : y;
    if (i < 0 || static_cast<std::size_t>(i) >= cubes.size()) return nullptr;
    const std::vector<CubeSprite*>& column = cubes[static_cast<std::size_t>(i)];
    if (j < 0 || static_cast<std::size_t>(j) >= column.size()) return nullptr;
    return column[static_cast<std::size_t>(j)];
}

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
    engine::Vec2 offset = -gridSize;
    (horizontal ? offset.x : offset.y) += delta;
    setContentOffset(offset, false);
    setDirection(horizontal ? engine::ScrollDirection::Horizontal : engine::ScrollDirection::Vertical);
    isSliding = true;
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
    const float unit = delegate->getGridUnit();
    const engine::Vec2 offset = getContentOffset();
    float moved = 0.f;
    if (getDirection() == engine::ScrollDirection::Horizontal) moved = offset.x + gridSize.x;
    if (getDirection() == engine::ScrollDirection::Vertical) moved = offset.y + gridSize.y;
    const int count = rules::releaseCount(moved, unit);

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

void SlideCubeLayer::showGoal(const GoalTable& goal, _PosIdx position)
{
    isTouchEnabled = false;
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

bool SlideCubeLayer::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (!isShownOnScreen() || !isTouchEnabled) return false;
    if (heldTouches_.size() > 2 || touchMoved_ || !getViewRect().containsPoint(touch->getLocation()))
        return false;
    if (!isHolding(touch)) holdTouch(touch);
    if (heldTouches_.size() == 1) {
        touchPoint_ = convertToNodeSpace(touch->getLocation());
        touchMoved_ = false;
        dragging_ = true;
    } else if (heldTouches_.size() == 2) {
        // A second finger stops the line until every finger is lifted.
        dragging_ = false;
    }
    // Claimed but not swallowed: the input layer sees the same touch.
    return true;
}

void SlideCubeLayer::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    if (!isShownOnScreen() || !isTouchEnabled || !isHolding(touch)) return;
    if (heldTouches_.size() != 1 || !dragging_ || !isSliding) return;

    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    engine::Vec2 moved = touchMoved_ ? point - touchPoint_ : engine::Vec2();
    touchPoint_ = point;
    touchMoved_ = true;
    if (getDirection() == engine::ScrollDirection::Horizontal) moved.y = 0.f;
    if (getDirection() == engine::ScrollDirection::Vertical) moved.x = 0.f;
    setContentOffset(getContentOffset() + moved, false);
}

void SlideCubeLayer::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    if (!isShownOnScreen() || !isTouchEnabled) return;
    onTouchCancelled(touch, nullptr);
}

void SlideCubeLayer::onTouchCancelled(engine::Touch* touch, engine::Event*)
{
    if (!isShownOnScreen()) return;
    if (isHolding(touch)) releaseTouch(touch);
    if (heldTouches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
    }
}
