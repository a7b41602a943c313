/*
 * Checks the list of draw commands built from a scene: their order, place, tint, clipping and
 * opacity, and which nodes the walk passes by. Each test builds a small tree under the fixture's
 * scene, has the director build its list and reads the commands back. Some sprites count how often
 * the walk reaches them, which separates a node that was skipped from one that was visited but
 * drew nothing. The last test steps real frames to see when the director redraws at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SceneTestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/MoveTo.h"

namespace engine::test {
namespace {

using Kind = DrawCommand::Kind;

// A sprite that counts the times the walk reaches it.
class CountedSprite : public Sprite {
public:
    // Follows the engine's own pattern: the result of the init call goes to `autoreleased` along
    // with the new object.
    static CountedSprite* create(const std::string& frame)
    {
        auto* sprite = new CountedSprite();
        return autoreleased(sprite, sprite->initWithSpriteFrame(FrameCache::getInstance()->frameByName(frame)));
    }
    // Counts, then draws as a plain sprite would, so the commands stay the same.
    void draw(RenderContext& context, const NodeRenderState& state) override
    {
        ++reached;
        Sprite::draw(context, state);
    }
    int reached = 0;
};

// Clip commands do not count, because a node that merely clips has put nothing of its own on the
// window.
bool drawsFor(const std::vector<DrawCommand>& commands, const Node* owner)
{
    for (const DrawCommand& c : commands) {
        if (c.owner == owner && c.kind != Kind::PushClip && c.kind != Kind::PopClip) return true;
    }
    return false;
}

class DrawWalk : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // Two pixels to a point: the 40 x 20 pixel frame below is 20 x 10 points on the window.
        // The coordinates in these tests rest on this.
        director().setContentScaleFactor(2.f);
        std::vector<std::uint8_t> pixels(64 * 32 * 4, 255);
        texture = Texture::createWithPixels(pixels.data(), 64, 32, "test");
        ASSERT_NE(texture, nullptr);
        FrameCache::getInstance()->addFrame("pic.png", SpriteFrame::create(texture, Rect(0, 0, 40, 20), "pic.png"));
        // Starts where the first frame ends, at x = 40, so a command's source rectangle tells
        // which picture was drawn.
        FrameCache::getInstance()->addFrame("small.png", SpriteFrame::create(texture, Rect(40, 0, 8, 8), "small.png"));
        scene = Scene::create();
        show(scene);
    }
    void TearDown() override
    {
        // The cache is shared by the whole process, so frames left in it would carry over into the
        // next test.
        FrameCache::getInstance()->clear();
        SceneTest::TearDown();
    }
    // Builds the list anew on each call and returns a reference to the director's own commands.
    // Finish reading one result before calling again.
    const std::vector<DrawCommand>& drawn()
    {
        director().buildDrawList();
        return director().getDrawList().commands();
    }

    Texture* texture = nullptr;
    Scene* scene = nullptr;
};

TEST_F(DrawWalk, SpriteSizeIsFramePixelsOverContentScale)
{
    Sprite* s = Sprite::createWithSpriteFrameName("pic.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(20, 10));
    // 8 x 8 pixels over a scale of 2 give 4 x 4 points, so a change of frame also changes the
    // size.
    s->setSpriteFrame("small.png");
    EXPECT_EQ(s->getContentSize(), Size(4, 4));
    EXPECT_EQ(s->getSpriteFrameName(), "small.png");
    // An unknown name leaves the current frame in place, while creating a sprite from one gives
    // null.
    s->setSpriteFrame("missing.png");
    EXPECT_EQ(s->getSpriteFrameName(), "small.png");
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_TRUE(logged("missing.png"));
}

TEST_F(DrawWalk, CommandsFollowZOrderAndCarryTintAndPlace)
{
    Sprite* s = Sprite::createWithSpriteFrameName("pic.png");
    s->setPosition(100, 100);
    s->setColor(Color3B{166, 166, 166});
    s->setOpacity(200);
    scene->addChild(s, 2);
    ColorLayer* back = ColorLayer::create(Color4B{0, 0, 0, 128}, 50, 60);
    // Added after the sprite but with the lower z order, so it has to come first in the list.
    scene->addChild(back, 1);

    const auto& cmds = drawn();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].kind, Kind::SolidRect);
    EXPECT_EQ(cmds[0].target, Rect(0, 0, 50, 60));
    EXPECT_EQ(cmds[0].color, (Color4B{0, 0, 0, 128}));
    EXPECT_EQ(cmds[1].kind, Kind::Quad);
    EXPECT_EQ(cmds[1].texture, texture);
    // The source stays in texture pixels, while the target is in points.
    EXPECT_EQ(cmds[1].source, Rect(0, 0, 40, 20));
    // The sprite is placed by its centre: 100 - 20 / 2 = 90 and 100 - 10 / 2 = 95.
    EXPECT_EQ(cmds[1].target, Rect(90, 95, 20, 10));
    // The sprite's opacity travels as the alpha of the tint.
    EXPECT_EQ(cmds[1].color, (Color4B{166, 166, 166, 200}));
}

TEST_F(DrawWalk, InvisibleTransparentAndOffWindowNodesAreSkipped)
{
    Node* hidden = Node::create();
    // The sprite below it is visible itself, but a hidden parent takes its whole subtree out.
    hidden->setVisible(false);
    hidden->addChild(Sprite::createWithSpriteFrameName("pic.png"));
    scene->addChild(hidden);

    Node* fadedCascade = Node::create();
    // With the cascade on, opacity 0 passes down to the child and hides it too.
    fadedCascade->setCascadeOpacityEnabled(true);
    fadedCascade->setOpacity(0);
    fadedCascade->addChild(Sprite::createWithSpriteFrameName("pic.png"));
    scene->addChild(fadedCascade);

    Sprite* clear = Sprite::createWithSpriteFrameName("pic.png");
    clear->setOpacity(0);
    Sprite* child = Sprite::createWithSpriteFrameName("small.png");
    clear->addChild(child); // no cascade: the child still shows
    clear->setPosition(50, 50);
    scene->addChild(clear);

    Sprite* far = Sprite::createWithSpriteFrameName("pic.png");
    // Spans x from -510 to -490, wholly left of the window.
    far->setPosition(-500, 50);
    scene->addChild(far);

    const auto& cmds = drawn();
    ASSERT_EQ(cmds.size(), 1u);
    // Of the four branches just the child of the transparent sprite is left, known by its place in
    // the texture.
    EXPECT_EQ(cmds[0].source, Rect(40, 0, 8, 8));
}

TEST_F(DrawWalk, ClippingNodesBracketTheirChildren)
{
    Node* clip = Node::create();
    clip->setContentSize(Size(30, 30));
    clip->setPosition(10, 20);
    clip->setClippingToBounds(true);
    // Centred on the clip's corner, so a quarter of it lies inside. That is enough to keep the
    // quad, which has to stand between the push and the pop.
    clip->addChild(Sprite::createWithSpriteFrameName("pic.png"));
    scene->addChild(clip);
    const auto& cmds = drawn();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].kind, Kind::PushClip);
    EXPECT_EQ(cmds[0].target, Rect(10, 20, 30, 30));
    EXPECT_EQ(cmds[1].kind, Kind::Quad);
    EXPECT_EQ(cmds[2].kind, Kind::PopClip);
}

TEST_F(DrawWalk, WhatAClipHidesIsLeftOutAndAClipOffTheWindowWithIt)
{
    Node* clip = Node::create();
    clip->setContentSize(Size(30, 30));
    clip->setPosition(10, 20);
    clip->setClippingToBounds(true);
    Sprite* inside = Sprite::createWithSpriteFrameName("small.png");
    // Covers 13 to 17 both ways in the clip's 30 x 30 space, so it is wholly inside.
    inside->setPosition(15, 15);
    clip->addChild(inside);
    Sprite* beyond = Sprite::createWithSpriteFrameName("small.png");
    beyond->setPosition(60, 15); // on the window, outside the clip
    clip->addChild(beyond);
    // A nested clip outside its parent's hides all it holds.
    Node* nested = Node::create();
    nested->setContentSize(Size(10, 10));
    // Begins at x = 40, past the parent's right edge at 30. Neither its sprite nor its own push
    // and pop may appear.
    nested->setPosition(40, 0);
    nested->setClippingToBounds(true);
    nested->addChild(Sprite::createWithSpriteFrameName("small.png"));
    clip->addChild(nested);
    scene->addChild(clip);

    Node* away = Node::create();
    away->setContentSize(Size(30, 30));
    // Covers x from -100 to -70, so this clip leaves no commands either.
    away->setPosition(-100, 20);
    away->setClippingToBounds(true);
    away->addChild(Sprite::createWithSpriteFrameName("pic.png"));
    scene->addChild(away);

    const auto& cmds = drawn();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].kind, Kind::PushClip);
    EXPECT_EQ(cmds[1].kind, Kind::Quad);
    EXPECT_EQ(cmds[1].owner, inside);
    EXPECT_EQ(cmds[2].kind, Kind::PopClip);
}

// Every change that can bring part of a subtree walked past (wholly off the
// window) onto it: that part is drawn in the next frame.
TEST_F(DrawWalk, ASubtreeOffTheWindowIsNotWalkedUntilAChangeBringsItIn)
{
    struct Tree {
        Node* group;     // off the window's left edge
        Node* holder;    // in the group
        CountedSprite* pic; // in the holder, 250 points left of the window
        CountedSprite* hidden; // in the holder, where it would show
        ColorLayer* strip;     // 1 x 1 points at the holder's origin
    };
    // Each change brings one node in from a group at x = -300. Moving the holder by 300 puts the
    // picture at -300 + 300 + 50 = 50. Scaled by 40, the picture is 800 points wide around -250
    // and reaches 150. The fill widened to 400 runs from -300 to 100.
    const struct {
        const char* change;
        std::function<const Node*(Tree&)> bringIn; // returns the node now shown
    } cases[] = {
        {"the group moves", [](Tree& t) { t.group->setPosition(0, 40); return t.pic; }},
        {"its child moves", [](Tree& t) { t.holder->setPosition(300, 0); return t.pic; }},
        {"a grandchild moves", [](Tree& t) { t.pic->setPosition(350, 20); return t.pic; }},
        {"a grandchild grows", [](Tree& t) { t.pic->setScale(40.f); return t.pic; }},
        {"a hidden one is shown", [](Tree& t) { t.hidden->setVisible(true); return t.hidden; }},
        {"a fill widens", [](Tree& t) { t.strip->setContentSize(Size(400, 1)); return t.strip; }},
        {"a child comes",
         [](Tree& t) {
             Sprite* added = Sprite::createWithSpriteFrameName("small.png");
             added->setPosition(320, 20);
             t.holder->addChild(added);
             return added;
         }},
    };
    // Each case gets a fresh tree, taken off the scene at the end, so no earlier change can bring
    // a node in.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Tree t{};
        t.group = Node::create();
        t.group->setPosition(-300, 40);
        t.holder = Node::create();
        t.group->addChild(t.holder);
        t.pic = CountedSprite::create("pic.png");
        t.pic->setPosition(50, 20);
        t.holder->addChild(t.pic);
        t.hidden = CountedSprite::create("pic.png");
        // Would stand at x = 50 on the window if shown. Being invisible, it must not make the
        // group count as on the window.
        t.hidden->setPosition(350, 20);
        t.hidden->setVisible(false);
        t.holder->addChild(t.hidden);
        t.strip = ColorLayer::create(Color4B{255, 0, 0, 255}, 1, 1);
        t.holder->addChild(t.strip);
        scene->addChild(t.group);

        // This first build matters: the change that follows must also undo whatever the walk
        // remembered about the group being off the window.
        EXPECT_TRUE(drawn().empty());
        EXPECT_EQ(t.pic->reached, 0) << "the group is passed by whole";
        const Node* shown = c.bringIn(t);
        EXPECT_TRUE(drawsFor(drawn(), shown));
        scene->removeChild(t.group);
    }
}

// A scroll area's pages beside its clip are passed by, also when the page
// lies on the window; scrolled in, a page is drawn and the one scrolled out
// no longer walked.
TEST_F(DrawWalk, PagesOutsideAClipAreNotWalkedUntilScrolledIn)
{
    Node* view = Node::create();
    view->setContentSize(Size(100, 100));
    view->setPosition(20, 20);
    view->setClippingToBounds(true);
    Node* container = Node::create();
    view->addChild(container);
    CountedSprite* pages[2] = {};
    for (int i = 0; i < 2; ++i) {
        Node* page = Node::create();
        // Pages are one clip width apart. The second picture, at x = 150 in the container, covers
        // 140 to 160 and misses the 100-point clip.
        page->setPosition(static_cast<float>(i) * 100.f, 0);
        pages[i] = CountedSprite::create("pic.png");
        pages[i]->setPosition(50, 50);
        page->addChild(pages[i]);
        container->addChild(page);
    }
    scene->addChild(view);

    EXPECT_TRUE(drawsFor(drawn(), pages[0]));
    EXPECT_EQ(pages[1]->reached, 0);
    // The pictures now centre on 0 and 100, the two edges of the clip, so both must be walked.
    container->setPosition(-50, 0); // half of each shows
    const auto& half = drawn();
    EXPECT_TRUE(drawsFor(half, pages[0]) && drawsFor(half, pages[1]));
    container->setPosition(-100, 0);
    // Taken before the next build, so an unchanged count shows that the walk did not even reach
    // the first page.
    const int before = pages[0]->reached;
    EXPECT_TRUE(drawsFor(drawn(), pages[1]));
    // Reads the list built on the line above; calling `drawn` again would walk the scene a second
    // time.
    EXPECT_FALSE(drawsFor(director().getDrawList().commands(), pages[0]));
    EXPECT_EQ(pages[0]->reached, before);
}

TEST_F(DrawWalk, OpaqueFramesAndFullFillsAreMarkedOpaqueAndEveryCommandNamesItsNode)
{
    std::vector<std::uint8_t> pixels(8 * 8 * 4, 255);
    // Byte 3 is the alpha of the first pixel. One such pixel is enough to make the whole frame not
    // opaque.
    pixels[3] = 200; // one translucent pixel
    Texture* holed = Texture::createWithPixels(pixels.data(), 8, 8, "holed");
    FrameCache::getInstance()->addFrame("holed.png", SpriteFrame::create(holed, Rect(0, 0, 8, 8), "holed.png"));

    Sprite* solid = Sprite::createWithSpriteFrameName("pic.png");
    solid->setPosition(50, 50);
    scene->addChild(solid);
    Sprite* translucent = Sprite::createWithSpriteFrameName("holed.png");
    translucent->setPosition(80, 50);
    scene->addChild(translucent);
    ColorLayer* full = ColorLayer::create(Color4B{0, 0, 0, 255}, 10, 10);
    scene->addChild(full);
    ColorLayer* dim = ColorLayer::create(Color4B{0, 0, 0, 128}, 10, 10);
    scene->addChild(dim);

    const auto& cmds = drawn();
    ASSERT_EQ(cmds.size(), 4u);
    // Equal z orders keep the order of adding: solid picture, holed picture, full fill, dim fill.
    EXPECT_TRUE(cmds[0].opaque);
    EXPECT_FALSE(cmds[1].opaque);
    EXPECT_TRUE(cmds[2].opaque);
    EXPECT_FALSE(cmds[3].opaque);
    const std::vector<const void*> owners = {solid, translucent, full, dim};
    for (std::size_t i = 0; i < owners.size(); ++i) EXPECT_EQ(cmds[i].owner, owners[i]) << i;
}

TEST_F(DrawWalk, AStillSceneIsNotRedrawnAndAChangeIs)
{
    Sprite* s = Sprite::createWithSpriteFrameName("pic.png");
    s->setPosition(50, 50);
    scene->addChild(s);
    frames(1);
    // Taken after one frame has drawn the new sprite, so the additions to this number below are
    // redraws caused by later changes.
    const auto drawnBefore = director().getDrawnFrames();
    frames(30);
    EXPECT_EQ(director().getDrawnFrames(), drawnBefore) << "nothing changed, nothing drawn";
    EXPECT_FALSE(director().needsContinuousFrames());

    s->setPosition(60, 50);
    frames(1);
    EXPECT_EQ(director().getDrawnFrames(), drawnBefore + 1);

    s->setPosition(60, 50); // the same value is no change
    frames(5);
    EXPECT_EQ(director().getDrawnFrames(), drawnBefore + 1);

    s->runAction(MoveTo::create(0.1, Vec2(0, 0)));
    EXPECT_TRUE(director().needsContinuousFrames());
    frames(10);
    // One redraw for the move by hand and six for the 0.1 s action. The last four of the ten
    // frames change nothing and add none.
    EXPECT_EQ(director().getDrawnFrames(), drawnBefore + 1 + 6);
    EXPECT_FALSE(director().needsContinuousFrames());
}

} // namespace
} // namespace engine::test
