// The drawing walk and the dump fields of Node (kept apart from the tree code).
#include "engine/render/DrawList.h"
#include "engine/scene/JsonWriter.h"
#include "engine/scene/Node.h"

namespace engine {

void Node::visit(RenderContext& context, const ParentRenderState& parent)
{
    if (!visible_) return;

    NodeRenderState state;
    state.toWindow = parent.toWindow * nodeToParentTransform();
    // A subtree drawn wholly off the window or outside the clips in force
    // (pages beside a scroll view's) is not walked at all. A node without
    // children tests its own pictures as it adds them.
    if (!children_.empty() && !subtreeShows(context, state.toWindow)) return;
    state.color = cascade({color_.r, color_.g, color_.b, opacity_}, parent.color, parent.cascadeOpacity,
                          parent.cascadeColor);
    // A transparent node whose opacity cascades hides its whole subtree.
    if (state.color.a == 0 && cascadeOpacity_) return;

    const Rect outerVisible = context.visible;
    if (clipToBounds_) {
        const Rect clip = state.toWindow.apply(Rect(Vec2(), contentSize_));
        // Clipped away wholly: nothing of the subtree shows.
        if (!context.shows(clip)) return;
        context.visible = context.visible.intersection(clip);
        if (context.list) {
            DrawCommand push;
            push.kind = DrawCommand::Kind::PushClip;
            push.target = clip;
            push.owner = this;
            context.list->add(push);
        }
    }

    const ParentRenderState forChildren{state.toWindow, state.color, cascadeOpacity_, cascadeColor_};
    // Children below zero go under the node's own picture.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(context, forChildren);
    if (state.color.a != 0) {
        const std::size_t first = context.list ? context.list->size() : 0;
        draw(context, state);
        if (context.list) context.list->setOwner(first, this);
    }
    for (; i < children_.size(); ++i) children_[i]->visit(context, forChildren);

    if (clipToBounds_) {
        context.visible = outerVisible;
        if (context.list) {
            DrawCommand pop;
            pop.kind = DrawCommand::Kind::PopClip;
            pop.owner = this;
            context.list->add(pop);
        }
    }
}

void Node::draw(RenderContext&, const NodeRenderState&) {}

const Rect& Node::subtreeBounds()
{
    if (boundsKnown_) return subtreeBounds_;
    Rect bounds = getDrawnRect();
    for (Node* child : children_) {
        if (child->visible_) bounds = bounds.unionWith(child->nodeToParentTransform().apply(child->subtreeBounds()));
    }
    if (clipToBounds_) bounds = bounds.intersection(Rect(Vec2(), contentSize_));
    subtreeBounds_ = bounds;
    boundsKnown_ = true;
    return subtreeBounds_;
}

bool Node::subtreeShows(const RenderContext& context, const AffineTransform& toWindow)
{
    const Rect& bounds = subtreeBounds();
    if (bounds.isEmpty()) return false;
    // The bounds are mapped in steps, the pictures in one: a hair of margin
    // keeps rounding from dropping one that touches an edge.
    constexpr float kMargin = 1.f / 64.f;
    const Rect shown = toWindow.apply(bounds);
    return context.shows(Rect(shown.minX() - kMargin, shown.minY() - kMargin, shown.size.width + 2.f * kMargin,
                              shown.size.height + 2.f * kMargin));
}

void Node::invalidateBounds()
{
    for (Node* n = this; n && n->boundsKnown_; n = n->parent_) n->boundsKnown_ = false;
}

void Node::addQuad(RenderContext& context, const NodeRenderState& state, const Texture* texture,
                   const Rect& source, const Rect& local, bool opaque)
{
    if (!context.list || !texture) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Quad;
    c.texture = texture;
    c.source = source;
    c.target = state.toWindow.apply(local);
    // Wholly off the window or clipped away: nothing to draw.
    if (!context.shows(c.target)) return;
    c.color = state.color;
    c.opaque = opaque;
    context.list->add(c);
}

void Node::describe(JsonWriter& json) const
{
    json.value("class", className());
    json.value("tag", tag_);
    if (!name_.empty()) json.value("name", name_);
    json.value("z", zOrder_);
    json.beginArray("position");
    json.value({}, static_cast<double>(position_.x));
    json.value({}, static_cast<double>(position_.y));
    json.endArray();
    json.beginArray("anchor");
    json.value({}, static_cast<double>(anchor_.x));
    json.value({}, static_cast<double>(anchor_.y));
    json.endArray();
    json.beginArray("size");
    json.value({}, static_cast<double>(contentSize_.width));
    json.value({}, static_cast<double>(contentSize_.height));
    json.endArray();
    json.beginArray("scale");
    json.value({}, static_cast<double>(scaleX_));
    json.value({}, static_cast<double>(scaleY_));
    json.endArray();
    json.value("visible", visible_);
    json.value("opacity", static_cast<int>(opacity_));
    if (!(color_ == Color3B::white())) {
        json.beginArray("color");
        json.value({}, static_cast<int>(color_.r));
        json.value({}, static_cast<int>(color_.g));
        json.value({}, static_cast<int>(color_.b));
        json.endArray();
    }
    if (paused_) json.value("paused", true);
}

} // namespace engine
