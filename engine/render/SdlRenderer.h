#pragma once

#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Texture;

// The SDL2 backend, drawing with an SDL_Renderer either into a window made by
// the platform code or into an offscreen surface (software rendering, which
// needs no display and no video driver: headless runs and tests).
class SdlRenderer final : public Renderer {
public:
    // Null (logged) when SDL cannot make a renderer for the window.
    static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, bool vsync);
    // A `width` x `height` pixel frame in memory. Null (logged) on failure.
    static std::unique_ptr<SdlRenderer> offscreen(int width, int height);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Scaled quads are filtered (smooth) or take the nearest pixel. Smooth is
    // the default for a window. Offscreen frames default to nearest: exact
    // colours for tests, and SDL's software scaler allocates memory on every
    // smooth scaled copy, which a steady frame must not do.
    void setSmoothScaling(bool smooth) { smooth_ = smooth; }
    bool isSmoothScaling() const { return smooth_; }

    void setViewScale(float pixelsPerPoint) override;
    float getViewScale() const override { return scale_; }
    // The frame's size: the one set with setFrameSize, else the output's.
    int getFrameWidth() const override;
    int getFrameHeight() const override;

    // Fixes the frame's size in pixels. While the output (a window the
    // player resizes) has another size, the frame is drawn scaled uniformly
    // to fit it, centred, with black bars that nothing is drawn into.
    // Without it the frame is the output, whatever its size.
    void setFrameSize(int width, int height);
    // Where the frame lies on the output now (input maps through it).
    Letterbox getLetterbox() const;

    void beginFrame(Color4B clear) override;
    void draw(const DrawList& list) override;
    void endFrame() override;
    bool readPixels(RgbaImage& out) override;

    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    // This renderer's SDL copy of `texture`, made on first use and kept on
    // the texture; null (logged once) when SDL cannot make it.
    SDL_Texture* textureFor(const Texture& texture);

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target);

    void drawQuad(const DrawCommand& c);
    void drawSolidRect(const DrawCommand& c);
    void pushClip(const Rect& pointsRect);
    void popClip();
    void applyClip();
    // A rectangle in window points as output pixels (y flipped, placed on
    // the letterbox), rounded to whole pixels so that neighbouring
    // rectangles neither overlap nor gap.
    Rect toPixels(const Rect& points) const;

    Size outputSize() const;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr; // offscreen only; owned
    float scale_ = 1.f;
    bool smooth_ = true;
    Size fixedFrame_;               // 0 x 0: the frame is the output
    Letterbox box_;                 // refreshed at each beginFrame
    std::vector<Rect> clips_;       // in frame pixels; capacity kept between frames
    bool clippedAway_ = false;      // the current clip is empty: draw nothing
};

} // namespace engine
