#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "puzzle/GameTypes.h"

class GameLayer;
class InputLayerDelegate;

namespace engine {
class Event;
class MultiTouchListener;
class Touch;
} // namespace engine

// The play screen's touch front end. It draws nothing. While play runs it
// forwards every finger of the window's multi-touch stream to the board with
// the finger's id (the board decides which finger owns the drag), and it
// follows one finger, the last to touch down, whose position it classifies
// into the lower-left or lower-right quarter.
class InputLayer : public engine::Layer {
public:
    static InputLayer* create();

    bool init() override;
    const char* className() const override { return "InputLayer"; }
    void setDelegate(InputLayerDelegate* aDelegate) { delegate = aDelegate; }
    void onExit() override;

    // The layer's one-by-one listener stays off (its touches come as one
    // multi-touch stream); these do nothing.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The handlers of the layer's multi-touch listener.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);

    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    // A cancelled finger reaches the board too, so that the drag it owns is
    // dropped and no half-made slide is left for the next touch.
    void touchCancelled(engine::Touch* touch);

    bool isInGame();
    void setTouchStatus(engine::Vec2 location);
    void sendTouchStatus();

    _TouchStatus getTouchStatus() const { return touchStatus; }
    int getTouchId() const { return touchId; }

protected:
    InputLayer() = default;

private:
    GameLayer* getBoard() const;

    engine::Size winSize;
    engine::MultiTouchListener* touchListener = nullptr;
    InputLayerDelegate* delegate = nullptr;
    int touchId = -1;
    _TouchStatus touchStatus = TouchStatusNone;
};
