/*
 * Checks the JSON text that the scene dump writes by parsing it back with nlohmann::json and
 * comparing fields. One case builds a scene whose layer has awkward values, such as a name with a
 * quote and a line break; the other steps a fade past its midpoint and looks at which scene is
 * reported as shown.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SceneTestSupport.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/SceneDump.h"

namespace engine::test {
namespace {

using SceneDumpJson = SceneTest;

TEST_F(SceneDumpJson, NodesAppearWithTheirFieldsAndChildrenInDrawingOrder)
{
    Scene* scene = Scene::create();
    ColorLayer* layer = ColorLayer::create(Color4B{10, 20, 30, 128}, 50, 40);
    layer->setName("quote \" and\nnewline");
    layer->setPosition(1.5f, -2.f);
    layer->setVisible(false);
    scene->addChild(layer, 3, 7);
    scene->addChild(Node::create(), -1, 8);

    // With exceptions switched off, bad JSON comes back as a discarded value, which the next
    // assertion catches.
    const auto tree = nlohmann::json::parse(SceneDump::toJson(scene), nullptr, false);
    ASSERT_FALSE(tree.is_discarded());
    EXPECT_EQ(tree["class"], "Scene");
    ASSERT_EQ(tree["children"].size(), 2u);
    // Added second but at z -1, so it is drawn, and listed, before the layer at z 3.
    EXPECT_EQ(tree["children"][0]["tag"], 8);
    const auto& l = tree["children"][1];
    EXPECT_EQ(l["class"], "ColorLayer");
    EXPECT_EQ(l["z"], 3);
    EXPECT_EQ(l["name"], "quote \" and\nnewline");
    EXPECT_EQ(l["position"], nlohmann::json::array({1.5, -2}));
    EXPECT_EQ(l["size"], nlohmann::json::array({50, 40}));
    EXPECT_EQ(l["visible"], false);
    EXPECT_EQ(l["opacity"], 128);
    EXPECT_EQ(l["color"], nlohmann::json::array({10, 20, 30}));
}

TEST_F(SceneDumpJson, DuringAFadeTheSceneOnScreenIsListed)
{
    Scene* first = Scene::create();
    first->setTag(1);
    show(first);
    Scene* second = Scene::create();
    second->setTag(2);
    director().replaceScene(FadeTransition::create(0.2, second));
    frames(2);
    auto tree = nlohmann::json::parse(SceneDump::toJson(director().getRunningScene()));
    EXPECT_EQ(tree["class"], "FadeTransition");
    // The 0.2 s fade turns black after 6 frames; two frames in, the old scene is still shown.
    EXPECT_EQ(tree["shown"][0]["tag"], 1);
    frames(6); // past the midpoint
    tree = nlohmann::json::parse(SceneDump::toJson(director().getRunningScene()));
    EXPECT_EQ(tree["shown"][0]["tag"], 2);
    EXPECT_EQ(SceneDump::toJson(nullptr), "{}");
}

} // namespace
} // namespace engine::test
