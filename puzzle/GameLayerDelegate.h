#pragma once

// What the board asks of the screen that plays it. The play screen implements
// it; the board keeps a plain pointer and never owns it.
class GameLayerDelegate {
public:
    // How many cubes of colour `color` (1..4) the board deals.
    virtual int getCubesCount(int color) = 0;
    // The goal has been matched; called once, after the clear effect started.
    virtual void endGame() = 0;

protected:
    ~GameLayerDelegate() = default;
};
