// The damage a frame's draw list makes against the last one: what appeared,
// went, changed or changed places, before and after; nothing for what does
// not show.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/DamageTracker.h"
#include "engine/resources/Texture.h"

namespace {

using engine::Color4B;
using engine::DrawCommand;
using engine::DrawList;
using engine::Rect;
using Kind = DrawCommand::Kind;

const Rect kWindow(0, 0, 100, 100);
constexpr Color4B kWhite{255, 255, 255, 255};

// Stand-ins for the nodes that draw.
const char kA = 'a', kB = 'b', kC = 'c';

// Builds draw lists by hand and feeds them to a tracker, with no nodes or renderer involved.
// Owners are just the addresses of the constants above, so the same address in two lists stands
// for the same node drawing again.
class DamageTrackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::uint8_t px[4] = {1, 2, 3, 255};
        for (auto*& t : textures) {
            t = engine::Texture::createWithPixels(px, 1, 1);
            // Our own reference keeps the textures valid for the whole test, whatever happens to
            // the autorelease pool; TearDown gives it back.
            t->retain();
        }
    }
    void TearDown() override
    {
        for (auto* t : textures) t->release();
        engine::AutoreleasePool::getInstance()->drain();
    }

    static DrawCommand quad(const void* owner, Rect target, const engine::Texture* texture, Color4B c = kWhite)
    {
        DrawCommand d;
        d.kind = Kind::Quad;
        d.texture = texture;
        d.source = Rect(0, 0, 1, 1);
        d.target = target;
        d.color = c;
        d.owner = owner;
        return d;
    }
    // Everything drawn after this shows only inside r, until the matching pop. Each list that
    // pushes a clip has to pop it too.
    static DrawCommand clip(const void* owner, Rect r)
    {
        DrawCommand d;
        d.kind = Kind::PushClip;
        d.target = r;
        d.owner = owner;
        return d;
    }
    static DrawCommand pop(const void* owner)
    {
        DrawCommand d;
        d.kind = Kind::PopClip;
        d.owner = owner;
        return d;
    }
    static DrawList listOf(const std::vector<DrawCommand>& commands)
    {
        DrawList list;
        for (const DrawCommand& c : commands) list.add(c);
        return list;
    }

    // Both textures have the same single pixel, so a change from one to the other can be told only
    // by which texture it is, not by its content.
    engine::Texture* textures[2] = {};
    engine::DamageTracker tracker;
};

TEST_F(DamageTrackerTest, TheFirstFrameIsWholeAndAnUnchangedOneIsNothing)
{
    const DrawList list = listOf({quad(&kA, Rect(10, 10, 5, 5), textures[0])});
    EXPECT_EQ(tracker.update(list, kWindow), kWindow);
    // The same list again damages nothing, while after reset it damages the whole window again,
    // because there is no earlier frame left to compare with.
    EXPECT_TRUE(tracker.update(list, kWindow).isEmpty());
    tracker.reset();
    EXPECT_EQ(tracker.update(list, kWindow), kWindow);
    // A frame drawn whole is kept, not compared: the next compares with it.
    const DrawList moved = listOf({quad(&kA, Rect(20, 10, 5, 5), textures[0])});
    tracker.keep(moved, kWindow);
    EXPECT_TRUE(tracker.update(moved, kWindow).isEmpty());
    tracker.reset();
    // Here keep follows a reset, with no update in between. Had it not stored the frame, the
    // update below would report the whole window.
    tracker.keep(moved, kWindow);
    EXPECT_TRUE(tracker.update(moved, kWindow).isEmpty()) << "a kept frame primes the tracker";
}

TEST_F(DamageTrackerTest, EachKindOfChangeDamagesWhereItShowedAndShows)
{
    // Damage is one rectangle around both the old and the new place. For "moved", the quad covers
    // x 10 to 15 and then 30 to 35, so the damage runs from 10 to 35: Rect(10, 10, 25, 5), gap
    // included.
    struct Case {
        const char* name;
        std::vector<DrawCommand> before;
        std::vector<DrawCommand> after;
        Rect damage; // empty: none
    };
    const engine::Texture* t0 = textures[0];
    const engine::Texture* t1 = textures[1];
    // Clips are applied before comparing. In "the clip moved", the quad spans x 10 to 30 and shows
    // up to 20, then up to 25; the damage is all that showed or shows, 10 to 25, not just the new
    // strip. In "changed where nothing shows", the quad stays right of the clip's edge at 20, so
    // even a new texture counts for nothing. When two overlapping quads swap order, damage to the
    // first one's rectangle is enough, since it holds their whole overlap.
    const std::vector<Case> cases = {
        {"moved", {quad(&kA, Rect(10, 10, 5, 5), t0)}, {quad(&kA, Rect(30, 10, 5, 5), t0)}, Rect(10, 10, 25, 5)},
        {"appeared",
         {quad(&kA, Rect(10, 10, 5, 5), t0)},
         {quad(&kA, Rect(10, 10, 5, 5), t0), quad(&kB, Rect(50, 50, 4, 4), t0)},
         Rect(50, 50, 4, 4)},
        {"went",
         {quad(&kB, Rect(50, 50, 4, 4), t0), quad(&kA, Rect(10, 10, 5, 5), t0)},
         {quad(&kA, Rect(10, 10, 5, 5), t0)},
         Rect(50, 50, 4, 4)},
        {"another picture", {quad(&kA, Rect(10, 10, 5, 5), t0)}, {quad(&kA, Rect(10, 10, 5, 5), t1)},
         Rect(10, 10, 5, 5)},
        {"faded", {quad(&kA, Rect(10, 10, 5, 5), t0)}, {quad(&kA, Rect(10, 10, 5, 5), t0, {255, 255, 255, 200})},
         Rect(10, 10, 5, 5)},
        {"hidden by going transparent",
         {quad(&kA, Rect(10, 10, 5, 5), t0)},
         {quad(&kA, Rect(10, 10, 5, 5), t0, {255, 255, 255, 0})},
         Rect(10, 10, 5, 5)},
        {"moved behind a clip: only what showed",
         {clip(&kC, Rect(0, 0, 20, 100)), quad(&kA, Rect(10, 10, 5, 5), t0), pop(&kC)},
         {clip(&kC, Rect(0, 0, 20, 100)), quad(&kA, Rect(40, 10, 5, 5), t0), pop(&kC)},
         Rect(10, 10, 5, 5)},
        {"changed where nothing shows",
         {clip(&kC, Rect(0, 0, 20, 100)), quad(&kA, Rect(40, 10, 5, 5), t0), pop(&kC)},
         {clip(&kC, Rect(0, 0, 20, 100)), quad(&kA, Rect(60, 10, 5, 5), t1), pop(&kC)},
         Rect()},
        {"the clip moved",
         {clip(&kC, Rect(0, 0, 20, 100)), quad(&kA, Rect(10, 10, 20, 5), t0), pop(&kC)},
         {clip(&kC, Rect(0, 0, 25, 100)), quad(&kA, Rect(10, 10, 20, 5), t0), pop(&kC)},
         Rect(10, 10, 15, 5)},
        {"off the window",
         {quad(&kA, Rect(-30, 10, 5, 5), t0)},
         {quad(&kA, Rect(-20, 10, 5, 5), t0)},
         Rect()},
        {"two pictures change places in drawing order",
         {quad(&kA, Rect(10, 10, 10, 10), t0), quad(&kB, Rect(15, 15, 10, 10), t1)},
         {quad(&kB, Rect(15, 15, 10, 10), t1), quad(&kA, Rect(10, 10, 10, 10), t0)},
         Rect(10, 10, 10, 10)},
        {"a node's second picture moves",
         {quad(&kA, Rect(10, 10, 5, 5), t0), quad(&kA, Rect(20, 10, 5, 5), t0)},
         {quad(&kA, Rect(10, 10, 5, 5), t0), quad(&kA, Rect(20, 30, 5, 5), t0)},
         Rect(20, 10, 5, 25)},
    };
    for (const Case& c : cases) {
        // The frame before compared with its own last one, or drawn whole
        // and only kept: the next compares alike.
        for (const bool kept : {false, true}) {
            // A new tracker for each pass, so no case sees frames left over from another.
            engine::DamageTracker fresh;
            // Primes the tracker; its result is the whole window and is ignored. The second call,
            // by keep or by update, then gives it the same frame again, and only the third call is
            // judged.
            fresh.update(listOf(c.before), kWindow);
            if (kept) fresh.keep(listOf(c.before), kWindow);
            else fresh.update(listOf(c.before), kWindow);
            const Rect got = fresh.update(listOf(c.after), kWindow);
            // Tested by emptiness and not by equality, so an empty result may have any position.
            if (c.damage.isEmpty()) {
                EXPECT_TRUE(got.isEmpty()) << c.name << (kept ? " (kept)" : "");
            } else {
                EXPECT_EQ(got, c.damage) << c.name << (kept ? " (kept)" : "");
            }
        }
    }
}

} // namespace
