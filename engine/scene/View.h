#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// How the design resolution is fitted to the frame.
enum class ResolutionPolicy {
    // The design width is kept; the height follows the frame's aspect ratio.
    FixedWidth,
    // The design height is kept; the width follows the frame's aspect ratio.
    FixedHeight,
    // The design size is kept and stretched to the frame (aspect may change).
    ExactFit,
};

// The drawing surface as the game sees it: the frame in pixels and the
// design resolution in points that the window size comes from. Pure
// arithmetic; the platform layer owns the actual window.
class View : public Ref {
public:
    static constexpr Size kDefaultFrameSize{640.f, 960.f};

    // A view of the platform's frame size (see setPlatformFrameSize).
    static View* create(const std::string& title);
    static View* create(const std::string& title, Size frameSizeInPixels);

    // The frame the platform offers (the desktop runner's --size); views
    // created without a size take it. Default 640 x 960.
    static void setPlatformFrameSize(Size pixels);
    static Size platformFrameSize();
    bool init(const std::string& title, Size frameSizeInPixels);

    const std::string& getTitle() const { return title_; }

    // Keeps the design resolution and policy (the window size follows). A
    // frame with a side of 0 or less is refused with a log line.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }

    // A design size with a side of 0 or less is refused with a log line.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy: the window size in points. Before a
    // design resolution is set, the frame size.
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Pixels per point along x and y.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Window points (origin bottom-left, y up) from frame pixels (origin
    // top-left, y down), and back.
    Vec2 pixelsToPoints(Vec2 pixel) const;
    Vec2 pointsToPixels(Vec2 point) const;

protected:
    View() = default;

private:
    void applyPolicy();

    std::string title_;
    Size frameSize_;
    Size requestedDesign_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    bool hasDesign_ = false;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
};

} // namespace engine
