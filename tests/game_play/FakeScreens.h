#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "play/InputLayerDelegate.h"
#include "play/SlideCubeDelegate.h"
#include "puzzle/GameLayer.h"
#include "puzzle/GameLayerDelegate.h"

// Stands in for the play screen as the board's delegate.
class FakeScreen : public GameLayerDelegate {
public:
    virtual ~FakeScreen() = default;
    int getCubesCount(int color) override { return counts[static_cast<std::size_t>(color - 1)]; }
    void endGame() override { ++endGames; }

    std::array<int, kColorCount> counts{};
    int endGames = 0;
};

// Stands in for the play screen as the input layer's delegate.
class FakeGame : public InputLayerDelegate {
public:
    virtual ~FakeGame() = default;
    void startGame() override {}
    bool getIsGameOver() override { return gameOver; }
    bool getIsRetryReady() override { return false; }
    void retryGame() override {}
    bool getIsGameCleared() override { return cleared; }
    GameLayer* getGameLayer() override { return board; }
    engine::Node* getClearedSprite() override { return nullptr; }

    bool gameOver = false;
    bool cleared = false;
    GameLayer* board = nullptr;
};

// A fixed board region for the overlay on its own.
class FakeGrid : public SlideCubeDelegate {
public:
    virtual ~FakeGrid() = default;
    engine::Rect getGridRegion() override { return {0.f, 0.f, 6 * unit, 6 * unit}; }
    float getGridUnit() override { return unit; }

    float unit = 44.75f;
};
