/*
 * Finds the part of the window to repaint by comparing the commands that show in this frame with
 * those of the last. The draw list is flattened into records that carry their own clip, and these
 * are paired by owner and by their place among that owner's commands. The bounds of whatever
 * appeared, went, changed or moved in drawing order are joined into one rectangle. The records
 * then become the reference for the next call, so a frame given to neither update nor keep is
 * missing from the next comparison.
 */
#include "engine/render/DamageTracker.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "engine/resources/Texture.h"

namespace engine {

namespace {

// Owners compared as numbers: only their identity matters, not their order.
bool ownerBefore(const void* a, const void* b) { return std::less<const void*>()(a, b); }

} // namespace

Rect DamageTracker::update(const DrawList& list, const Rect& window)
{
    collect(list, window);
    // With no earlier frame to compare with, the whole window counts as damaged.
    const Rect damage = primed_ ? compare() : window;
    keepCollected();
    return damage;
}

void DamageTracker::keep(const DrawList& list, const Rect& window)
{
    collect(list, window);
    keepCollected();
}

void DamageTracker::keepCollected()
{
    // Swapping hands the buffers on for reuse; now_ then holds the older frame until collect
    // clears it.
    std::swap(last_, now_);
    std::swap(lastOrder_, nowOrder_);
    // False after an in-place comparison: the order is then built only if the next frame needs it.
    lastOrdered_ = nowOrdered_;
    primed_ = true;
}

void DamageTracker::collect(const DrawList& list, const Rect& window)
{
    now_.clear();
    nowOrdered_ = false;
    clips_.clear();
    Rect clip = window;
    for (const DrawCommand& c : list.commands()) {
        switch (c.kind) {
        case DrawCommand::Kind::PushClip:
            clips_.push_back(clip);
            clip = clip.intersection(c.target.normalized());
            continue;
        case DrawCommand::Kind::PopClip:
            // An unbalanced pop changes nothing, as in the renderers.
            if (!clips_.empty()) {
                clip = clips_.back();
                clips_.pop_back();
            }
            continue;
        case DrawCommand::Kind::Quad:
            if (!c.texture) continue;
            break;
        case DrawCommand::Kind::SolidRect:
            break;
        }
        // What cannot show is dropped here, so a change to it causes no damage.
        if (c.color.a == 0) continue;
        const Rect shown = c.target.normalized().intersection(clip);
        if (shown.isEmpty()) continue;
        Drawn d;
        d.owner = c.owner;
        d.kind = c.kind;
        d.textureSerial = c.texture ? c.texture->getSerial() : 0;
        d.source = c.source;
        d.target = c.target;
        d.color = c.color;
        d.opaque = c.opaque;
        d.clip = clip;
        d.shown = shown;
        now_.push_back(d);
    }
}

// Owners A, B, A, with A sorting first, give the order 0, 2, 1 and, in drawing order, the
// occurrences 0, 0, 1.
void DamageTracker::sortByOwner(std::vector<Drawn>& drawn, std::vector<std::uint32_t>& order)
{
    order.resize(drawn.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // Ties keep drawing order (the index), so the nth command of a node
    // pairs with its nth command of the last frame.
    std::sort(order.begin(), order.end(), [&drawn](std::uint32_t a, std::uint32_t b) {
        if (drawn[a].owner != drawn[b].owner) return ownerBefore(drawn[a].owner, drawn[b].owner);
        return a < b;
    });
    for (std::size_t k = 0; k < order.size(); ++k) {
        Drawn& d = drawn[order[k]];
        const bool sameOwner = k > 0 && drawn[order[k - 1]].owner == d.owner;
        d.occurrence = sameOwner ? drawn[order[k - 1]].occurrence + 1 : 0;
    }
}

// The bounds in `shown` are left out because they follow from target and clip, which are both
// compared.
bool DamageTracker::differs(const Drawn& a, const Drawn& b)
{
    return a.kind != b.kind || a.textureSerial != b.textureSerial || !(a.source == b.source) ||
           !(a.target == b.target) || !(a.color == b.color) || a.opaque != b.opaque || !(a.clip == b.clip);
}

bool DamageTracker::sameOwnersInOrder() const
{
    if (now_.size() != last_.size()) return false;
    for (std::size_t k = 0; k < now_.size(); ++k) {
        if (now_[k].owner != last_[k].owner) return false;
    }
    return true;
}

// Pairs by index, so it holds only after sameOwnersInOrder. Old and new bounds both count: the
// place a command left needs repainting too.
Rect DamageTracker::compareInPlace() const
{
    Rect damage;
    for (std::size_t k = 0; k < now_.size(); ++k) {
        if (differs(now_[k], last_[k])) damage = damage.unionWith(now_[k].shown).unionWith(last_[k].shown);
    }
    return damage;
}

Rect DamageTracker::compare()
{
    if (sameOwnersInOrder()) return compareInPlace();
    sortByOwner(now_, nowOrder_);
    nowOrdered_ = true;
    if (!lastOrdered_) {
        sortByOwner(last_, lastOrder_);
        lastOrdered_ = true;
    }
    // Has to agree with the order sortByOwner makes, or the merge below would miss pairs.
    const auto keyBefore = [](const Drawn& a, const Drawn& b) {
        if (a.owner != b.owner) return ownerBefore(a.owner, b.owner);
        return a.occurrence < b.occurrence;
    };
    Rect damage;
    std::size_t i = 0, j = 0;
    while (i < nowOrder_.size() || j < lastOrder_.size()) {
        if (j == lastOrder_.size() || (i < nowOrder_.size() && keyBefore(now_[nowOrder_[i]], last_[lastOrder_[j]]))) {
            damage = damage.unionWith(now_[nowOrder_[i++]].shown); // appeared
        } else if (i == nowOrder_.size() || keyBefore(last_[lastOrder_[j]], now_[nowOrder_[i]])) {
            damage = damage.unionWith(last_[lastOrder_[j++]].shown); // went
        } else {
            Drawn& now = now_[nowOrder_[i++]];
            const std::uint32_t before = lastOrder_[j++];
            now.match = static_cast<std::int32_t>(before);
            if (differs(now, last_[before])) damage = damage.unionWith(now.shown).unionWith(last_[before].shown);
        }
    }
    // A command drawn before one it followed last frame changes what shows
    // where the two overlap; either one's bounds hold the overlap.
    std::int32_t latest = -1;
    // `latest` is the highest last-frame index met so far. Matches 0, 2, 1 leave it at 2, so the
    // command matched to 1 is damaged even when otherwise unchanged.
    for (const Drawn& now : now_) {
        if (now.match < 0) continue;
        if (now.match < latest) {
            damage = damage.unionWith(now.shown).unionWith(last_[static_cast<std::size_t>(now.match)].shown);
        } else {
            latest = now.match;
        }
    }
    return damage;
}

} // namespace engine
