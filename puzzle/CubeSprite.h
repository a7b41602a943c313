#pragma once

#include "engine/scene/Sprite.h"
#include "puzzle/GameTypes.h"

// One cell of the board or of the goal miniature: the picture of its colour
// ("main_cube_0.png" .. "main_cube_4.png", 0 = empty) and, in hard mode, its
// number on top in the number font.
class CubeSprite : public engine::Sprite {
public:
    // Child tags; each child's z-order is the same number.
    static constexpr int kTagNumber = 1;
    static constexpr int kTagLight = 2;

    // Null when the colour has no picture.
    static CubeSprite* create(const _CubeData& data);
    static CubeSprite* create(int color, int number);
    // An empty cell without a number.
    static CubeSprite* create();

    using engine::Sprite::init;
    bool init(const _CubeData& data);

    // Switches the picture when `color` differs from the current one.
    void replaceColor(int color);
    // Shows `number` when it is 1..9; any other value changes nothing.
    void replaceNumber(int number);
    void replaceData(int color, int number);
    void replaceData(const _CubeData& data);

    // Lays a white veil (alpha 50) over the picture; each call adds one.
    void light();
    // Removes one veil, if any.
    void nolight();

    const _CubeData& getData() const { return data; }

    const char* className() const override { return "CubeSprite"; }
    // Adds the colour and number to the scene dump.
    void describe(engine::JsonWriter& json) const override;

protected:
    CubeSprite() = default;

    _CubeData data;
};
