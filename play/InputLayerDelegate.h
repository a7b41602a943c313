#pragma once

class GameLayer;

namespace engine {
class Node;
}

// What the input layer asks of the play screen. The input layer only calls
// getIsGameOver, getIsGameCleared and getGameLayer; the other operations belong
// to the play screen's own flow.
class InputLayerDelegate {
public:
    virtual void startGame() = 0;
    virtual bool getIsGameOver() = 0;
    virtual bool getIsRetryReady() = 0;
    virtual void retryGame() = 0;
    virtual bool getIsGameCleared() = 0;
    // The board, or null.
    virtual GameLayer* getGameLayer() = 0;
    // The screen's child with tag 7, or null.
    virtual engine::Node* getClearedSprite() = 0;

protected:
    ~InputLayerDelegate() = default;
};
