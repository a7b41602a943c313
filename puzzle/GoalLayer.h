#pragma once

#include <array>

#include "engine/scene/Layer.h"
#include "puzzle/GameTypes.h"

// The goal pattern of the current stage as a miniature: one CubeSprite per
// coloured goal cell on a 45-point pitch, centred horizontally on the
// layer's origin with its centre 135 points below it. Also counts the
// pattern's cubes per colour. Built once from the stage catalogue.
class GoalLayer : public engine::Layer {
public:
    static constexpr float kCellPitch = 45.f;

    static GoalLayer* create(const _StageData& stage);

    using engine::Layer::init;
    bool init(const _StageData& stage);
    void setCubes(const _StageData& stage);

    // Goal cubes of `colour` (1..4); 0 for any other colour.
    int getCubesCount(int colour) const;

    const char* className() const override { return "GoalLayer"; }
    // Adds the per-colour counts to the scene dump.
    void describe(engine::JsonWriter& json) const override;

protected:
    GoalLayer() = default;

    // Entry colour - 1.
    std::array<int, kColorCount> cubesCount{};
};
