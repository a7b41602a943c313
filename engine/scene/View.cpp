/*
 * Relates a frame in pixels to a design size in points and converts positions between them. Each
 * accepted change of frame or design resolution is stored first and then goes through applyPolicy,
 * which works out both scales and the design size anew. The conversions use those results, so a
 * new setter must call applyPolicy too.
 */
#include "engine/scene/View.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
// Read when a view is created without a size; changing it leaves existing views as they are.
Size g_platformFrame = View::kDefaultFrameSize;
} // namespace

void View::setPlatformFrameSize(Size pixels) { g_platformFrame = pixels; }

Size View::platformFrameSize() { return g_platformFrame; }

View* View::create(const std::string& title) { return create(title, g_platformFrame); }

View* View::create(const std::string& title, Size frameSizeInPixels)
{
    auto* view = new View();
    return autoreleased(view, view->init(title, frameSizeInPixels));
}

bool View::init(const std::string& title, Size frameSizeInPixels)
{
    title_ = title;
    if (frameSizeInPixels.width <= 0.f || frameSizeInPixels.height <= 0.f) {
        ENGINE_LOG_ERROR("View: frame size %gx%g refused", static_cast<double>(frameSizeInPixels.width),
                         static_cast<double>(frameSizeInPixels.height));
        return false;
    }
    frameSize_ = frameSizeInPixels;
    applyPolicy();
    return true;
}

void View::setFrameSize(Size pixels)
{
    if (pixels.width <= 0.f || pixels.height <= 0.f) {
        ENGINE_LOG_ERROR("View: frame size %gx%g refused", static_cast<double>(pixels.width),
                         static_cast<double>(pixels.height));
        return;
    }
    frameSize_ = pixels;
    applyPolicy();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0.f || height <= 0.f) {
        ENGINE_LOG_ERROR("View: design resolution %gx%g refused", static_cast<double>(width),
                         static_cast<double>(height));
        return;
    }
    // Kept apart from designSize_, which the policy may alter, so that a later frame change starts
    // from the size asked for.
    requestedDesign_ = Size(width, height);
    policy_ = policy;
    hasDesign_ = true;
    applyPolicy();
}

namespace {

// side * kept / keptFrame, rounded once.
float followingSide(float side, float kept, float keptFrame)
{
    // For a 682 x 1023 frame and a design width of 320, the height is 1023 * 320 / 682 = 480.
    return static_cast<float>(static_cast<double>(side) * kept / keptFrame);
}

} // namespace

void View::applyPolicy()
{
    // With no design resolution, one point is one pixel.
    if (!hasDesign_) {
        designSize_ = frameSize_;
        scaleX_ = scaleY_ = 1.f;
        return;
    }
    scaleX_ = frameSize_.width / requestedDesign_.width;
    scaleY_ = frameSize_.height / requestedDesign_.height;
    designSize_ = requestedDesign_;
    switch (policy_) {
    case ResolutionPolicy::FixedWidth:
        // Keep the width; the height follows the frame's aspect ratio.
        // In double, from the sizes themselves: a 682 x 1023 frame is 320 x
        // 480 points exactly, where dividing by the rounded float scale gives
        // 480.00003, and a layout asking "at most 480 high?" would say no.
        scaleY_ = scaleX_;
        designSize_.height = followingSide(frameSize_.height, requestedDesign_.width, frameSize_.width);
        break;
    // A 960 x 640 frame with a design height of 320 has a scale of 2 and a width of 480 points.
    case ResolutionPolicy::FixedHeight:
        scaleX_ = scaleY_;
        designSize_.width = followingSide(frameSize_.width, requestedDesign_.height, frameSize_.height);
        break;
    // The two scales stay independent: a 640 x 960 frame over a 320 x 320 design gives 2 and 3.
    case ResolutionPolicy::ExactFit:
        break;
    }
}

// Flips y before scaling. With a frame height of 960 and a scale of 2, pixel y 960 is point 0 and
// pixel y 0 is point 480.
Vec2 View::pixelsToPoints(Vec2 pixel) const
{
    return {pixel.x / scaleX_, (frameSize_.height - pixel.y) / scaleY_};
}

Vec2 View::pointsToPixels(Vec2 point) const
{
    return {point.x * scaleX_, frameSize_.height - point.y * scaleY_};
}

} // namespace engine
