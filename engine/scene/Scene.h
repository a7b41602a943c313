#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen: a node the size of the window. The director
// runs one scene at a time.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* className() const override { return "Scene"; }

    // A fade transition is a scene too; the director asks so that it can
    // hand the outgoing scene over instead of exiting it.
    virtual bool isTransition() const { return false; }

    // Takes the scene off the stage for good: it and every node below it
    // exit and are cleaned up (their actions and callbacks stop), and the
    // reference the caller holds is dropped, which usually frees it. The
    // director and the fade transition end every scene they let go this way.
    void exitAndRelease();

protected:
    Scene() = default;
};

} // namespace engine
