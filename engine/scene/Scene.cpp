/*
 * Sizes a scene to the director's window when it is created and ends it by exit, cleanup and
 * release, in that order.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create()
{
    auto* scene = new Scene();
    return autoreleased(scene, scene->init());
}

bool Scene::init()
{
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Scene::exitAndRelease()
{
    onExit();
    cleanup();
    release(); // last: it may free this scene
}

} // namespace engine
