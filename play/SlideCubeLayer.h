#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/ui/ScrollView.h"
#include "puzzle/GameTypes.h"
#include "puzzle/rules/GoalPattern.h"

class CubeSprite;
class SlideCubeDelegate;

// The dragged line of the board. It lies over the board region and holds lit
// copies of the board's cubes in a cross: the board itself, repeated once to
// the left, right, below and above, so a row or column wraps without a gap.
// Overlay positions use board cells: columns -6..11 for rows 0..5, and rows
// -6..11 for columns 0..5. It takes no touches of its own: the board, which
// knows which finger owns the drag, tells it where the line is, and the
// release is rounded to whole cells. It knows the board only as its
// SlideCubeDelegate (region and cell size).
class SlideCubeLayer : public engine::ScrollView {
public:
    static SlideCubeLayer* create(SlideCubeDelegate* delegate);

    bool init(SlideCubeDelegate* delegate);
    const char* className() const override { return "SlideCubeLayer"; }
    void initCubes();

    // The overlay cube at (x, y); null outside the cross.
    CubeSprite* getCube(const _PosIdx& position) const;
    CubeSprite* getCube(int x, int y) const;

    // Copies the board's content into all five copies of every cell.
    void setCubesData(const CubeTable& table);
    void replaceCubesData(int x, int y, const _CubeData& cell);

    // Lights the row and the column through `position`.
    void showCrossLines(const _PosIdx& position);
    // Keeps only the line of the slide, displaced by `delta` points.
    void startSlide(bool horizontal, float delta);
    // Moves the sliding line to `delta` points from its rest, along the
    // slide's axis (kept within six cells); nothing while no slide runs.
    void setSlideOffset(float delta);
    // The sliding line's displacement from its rest; 0 while no slide runs.
    float getSlideOffset() const;
    void hideLine(bool horizontal, const _PosIdx& position);
    // Signed whole cells the line moved (right/up positive), back to idle.
    int endSlide();
    void hide();
    // Shows the matched goal cells, unlit.
    void showGoal(const GoalTable& goal, _PosIdx position);

    bool getIsSliding() const { return isSliding; }
    _PosIdx getCrossIdx() const { return crossIdx; }
    // The scene dump also shows whether a slide runs and the line's offset.
    void describe(engine::JsonWriter& json) const override;

protected:
    SlideCubeLayer() = default;
    using engine::ScrollView::init;

private:
    // The five overlay copies of board cell (x, y); missing cubes are skipped.
    template <class Fn>
    void forEachCopy(int x, int y, Fn&& fn) const;
    void setCubeVisible(int x, int y, bool visible) const;

    SlideCubeDelegate* delegate = nullptr;
    engine::Vec2 gridSize;
    std::vector<std::vector<CubeSprite*>> cubes;
    _PosIdx crossIdx;
    bool isSliding = false;
};
