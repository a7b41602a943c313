#include "puzzle/GoalLayer.h"

#include <algorithm>
#include <string>

#include "engine/scene/JsonWriter.h"
#include "puzzle/CubeSprite.h"
#include "puzzle/StageList.h"

GoalLayer* GoalLayer::create(const _StageData& stage)
{
    auto* layer = new GoalLayer();
    return engine::autoreleased(layer, layer->init(stage));
}

bool GoalLayer::init(const _StageData& stage)
{
    if (!engine::Layer::init()) return false;
    cubesCount.fill(0);
    setCubes(stage);
    return true;
}

void GoalLayer::setCubes(const _StageData& stage)
{
    const float p = kCellPitch;
    // The catalogue gives sizes 0..6; a hand-made stage is held to the board.
    const int w = std::clamp(stage.width, 0, kBoardCells);
    const int h = std::clamp(stage.height, 0, kBoardCells);
    // Centred on x = 0; the pattern's centre sits three pitches below y = 0.
    const float x0 = -p * static_cast<float>(w - 1) * 0.5f;
    const float y0 = -p * static_cast<float>(h + 5) * 0.5f;
    StageList* catalogue = StageList::getInstance();

    for (int i = 0; i < w; ++i) {
        for (int j = kBoardCells - h; j < kBoardCells; ++j) {
            const _PosIdx pos{i, j};
            int colour = catalogue->getCube(stage.level, pos);
            // The catalogue already answers 0 for colours out of range; keep
            // the counters safe whatever it gives.
            if (colour < 1 || colour > kColorCount) colour = 0;
            if (colour == 0) continue;
            // Counted as the pattern holds it, whether or not it can be drawn.
            ++cubesCount[static_cast<std::size_t>(colour - 1)];
            const int number = stage.mode == GameModeHard ? catalogue->getCubeNumber(stage.level, pos) : 0;
            CubeSprite* cube = CubeSprite::create(colour, number);
            if (!cube) continue; // a missing picture is logged by the frame cache
            cube->setPosition(x0 + p * static_cast<float>(i), y0 + p * static_cast<float>(j - kBoardCells + h));
            addChild(cube);
        }
    }
}

int GoalLayer::getCubesCount(int colour) const
{
    if (colour < 1 || colour > kColorCount) return 0;
    return cubesCount[static_cast<std::size_t>(colour - 1)];
}

void GoalLayer::describe(engine::JsonWriter& json) const
{
    engine::Layer::describe(json);
    json.beginObject("cubesCount");
    for (int colour = 1; colour <= kColorCount; ++colour)
        json.value(std::to_string(colour), cubesCount[static_cast<std::size_t>(colour - 1)]);
    json.endObject();
}
