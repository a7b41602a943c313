#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "tests/engine_scene/SceneTestSupport.h"

namespace engine::test {

// A running scene on the game's window: 320 x 480 points, 2 pixels a point.
class UiTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        View* view = View::create("ui test", {640.f, 960.f});
        view->setDesignResolutionSize(320.f, 480.f, ResolutionPolicy::FixedWidth);
        director().setView(view);
        director().setContentScaleFactor(2.f);
        scene = Scene::create();
        show(scene);
    }

    void down(int id, Vec2 p) { director().touchBegan(id, p); }
    void move(int id, Vec2 p) { director().touchMoved(id, p); }
    void up(int id, Vec2 p) { director().touchEnded(id, p); }
    void cancel(int id, Vec2 p) { director().touchCancelled(id, p); }

    // A plain node of the given size, standing in for a picture.
    static Node* image(Size size)
    {
        Node* n = Node::create();
        n->setContentSize(size);
        return n;
    }

    Scene* scene = nullptr;
};

} // namespace engine::test
