/*
 * Checks the node tree's rules on small hand-built trees: sibling order, ownership, refusal of bad
 * additions, cleanup, running state, coordinates, colour cascade and pausing. Cases about
 * structure or arithmetic need no scene, while those about running nodes first show a scene and
 * then attach to it, because a node starts running when it joins a running parent. A case that
 * looks at a node after taking it out of the tree retains it first and releases it at the end.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/actions/Delay.h"

namespace engine::test {
namespace {

using NodeTree = SceneTest;

std::vector<int> tagsOf(const Node* parent)
{
    std::vector<int> tags;
    for (const Node* c : parent->getChildren()) tags.push_back(c->getTag());
    return tags;
}

TEST_F(NodeTree, ChildrenAreOrderedByZThenInsertion)
{
    Node* root = Node::create();
    root->addChild(Node::create(), 5, 1);
    root->addChild(Node::create(), 0, 2);
    root->addChild(Node::create(), 5, 3);
    root->addChild(Node::create(), -1, 4);
    root->addChild(Node::create(), 0, 5);
    // The arguments after the node are z and tag: z -1 holds 4, z 0 holds 2 and 5, z 5 holds 1 and
    // 3.
    EXPECT_EQ(tagsOf(root), (std::vector<int>{4, 2, 5, 1, 3}));

    // Re-ordering goes behind equal siblings, as a new child would.
    root->getChildByTag(2)->setLocalZOrder(5);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{4, 5, 1, 3, 2}));
    EXPECT_EQ(root->getChildByTag(3)->getLocalZOrder(), 5);
    EXPECT_EQ(root->getChildByTag(99), nullptr);
}

TEST_F(NodeTree, TreeOwnsChildrenAndRemovalReleases)
{
    const auto before = Ref::liveCount();
    Node* root = Node::create();
    // With no parent to own it, the root would go when the pool drains.
    root->retain();
    Node* child = Node::create();
    root->addChild(child, 0, 7);
    child->addChild(Node::create(), 0, 8);
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(Ref::liveCount(), before + 3) << "the tree keeps its nodes after the pool drains";
    EXPECT_EQ(child->getParent(), root);

    root->removeChildByTag(7);
    // The grandchild goes with its parent, so three nodes fall to the root alone.
    EXPECT_EQ(Ref::liveCount(), before + 1);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->release();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(NodeTree, AddingTwiceOrNullIsRefusedWithALogLine)
{
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child, 0, 1);
    b->addChild(child, 0, 2);
    b->addChild(nullptr);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(child->getTag(), 1);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_TRUE(logged("already has a parent"));
    EXPECT_TRUE(logged("null child"));
}

TEST_F(NodeTree, RemovalWithCleanupStopsActionsAndCallbacks)
{
    Scene* scene = Scene::create();
    show(scene);
    Node* kept = Node::create();
    Node* cleaned = Node::create();
    for (Node* n : {kept, cleaned}) {
        scene->addChild(n);
        n->runAction(Delay::create(10));
        n->schedule([](float) {}, "tick");
    }
    kept->retain();
    cleaned->retain();
    scene->removeChild(kept, false);
    scene->removeChild(cleaned, true);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(kept->isScheduled("tick"));
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(cleaned->isScheduled("tick"));
    // This node left without cleanup and still has its action and callback, so they are ended by
    // hand before the reference is given up.
    kept->cleanup();
    kept->release();
    cleaned->release();
}

TEST_F(NodeTree, EnterAndExitReachTheSubtreeOfARunningScene)
{
    Scene* scene = Scene::create();
    show(scene);
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    parent->retain();
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    parent->release();
}

TEST_F(NodeTree, BoundingBoxAndSpaceConversion)
{
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.f);
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(10, 10);
    n->setScaleY(0.5f);
    parent->addChild(n);

    // Scaling y by 0.5 makes the box 40 x 10; centred on (10, 10) it starts at (10 - 20, 10 - 5).
    EXPECT_EQ(n->getBoundingBox(), Rect(-10, 5, 40, 10));
    const Vec2 world = n->convertToWorldSpace(Vec2(20, 10)); // the anchor point
    // The anchor sits at the node's position (10, 10), which the parent doubles and shifts: 10 * 2
    // + 100 = 120 and 10 * 2 + 50 = 70.
    EXPECT_FLOAT_EQ(world.x, 120.f);
    EXPECT_FLOAT_EQ(world.y, 70.f);
    const Vec2 back = n->convertToNodeSpace(world);
    EXPECT_FLOAT_EQ(back.x, 20.f);
    EXPECT_FLOAT_EQ(back.y, 10.f);

    // Ignoring the anchor for position puts the bottom-left corner there.
    n->setScaleY(1.f);
    n->setIgnoreAnchorPointForPosition(true);
    EXPECT_EQ(n->getBoundingBox(), Rect(10, 10, 40, 20));
}

TEST_F(NodeTree, OpacityAndColourCascadeOnlyWhenSwitchedOn)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B{255, 0, 0});
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // 128 * 128 / 255 is about 64.3, which gives 64; white multiplied by the parent's red gives
    // red.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 0}));
}

TEST_F(NodeTree, PauseStopsActionsAndCallbacksUntilResumed)
{
    Scene* scene = Scene::create();
    show(scene);
    Node* n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    n->runAction(Delay::create(0.05));
    n->pause();
    // Ten frames are about 0.17 s, long enough to finish the 0.05 s delay if pausing did not hold
    // it.
    frames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    n->resume();
    // Three frames are the whole 0.05 s, so none of the paused time was made up for or lost.
    frames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

} // namespace
} // namespace engine::test
