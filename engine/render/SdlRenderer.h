#pragma once

#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class ScaledCopies;
class SoftwarePictures;
struct RendererChoice;
class StretchScratch;
class Texture;

// The SDL2 backend, drawing with an SDL_Renderer either into a window made by
// the platform code or into an offscreen surface (software rendering, which
// needs no display and no video driver: headless runs and tests).
//
// What it spares: opaque quads and solid rectangles at full opacity are
// copied, not blended; commands wholly outside the clip in force are not
// handed to SDL at all; the clear an opaque background would hide is left
// out; and a software frame, which stays in memory between frames, can be
// repainted in part (beginPartialFrame). Software rendering allocates
// nothing frame after frame: each picture is drawn from an SDL texture of
// its own per way of drawing it (SoftwarePictures), and scaled pictures are
// stretched here, once for good at each drawn size (ScaledCopies) or into a
// kept scratch (StretchScratch), then drawn unscaled.
class SdlRenderer final : public Renderer {
public:
    // A renderer for the window: SDL's software one or the GPU's, as
    // `choice` says (logged, with its reason). A GPU renderer SDL cannot
    // make falls back to software. Null (logged) when SDL can make none.
    static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, bool vsync, const RendererChoice& choice);
    // A `width` x `height` pixel frame in memory. Null (logged) on failure.
    static std::unique_ptr<SdlRenderer> offscreen(int width, int height);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Scaled quads are filtered (smooth) or take the nearest pixel. Smooth is
    // the default for a window drawn by the GPU. Offscreen frames, and
    // windows drawn in software, default to nearest: exact colours for
    // tests, and SDL's software scaler allocates memory on every smooth
    // scaled copy, which a steady frame must not do.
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
    // With software rendering only (a GPU's back buffer is undefined once
    // shown), and while the letterbox, view scale and filtering stay.
    bool beginPartialFrame(Color4B clear, const Rect& region) override;
    // SDL samples a picture it scales or mirrors a little differently where
    // a clip cuts it: a region meeting such a picture grows to hold all of
    // it that shows. (Pictures this renderer stretches itself are cut
    // cleanly.)
    Rect regionToRepaint(const DrawList& list, const Rect& changed) const override;
    void draw(const DrawList& list) override;
    void endFrame() override;
    bool readPixels(RgbaImage& out) override;

    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    // SDL draws in software (offscreen, or a window without a GPU renderer).
    bool isSoftware() const { return software_; }
    // The pixels repainted by the last frame begun (output pixels, y down).
    Rect getLastRepaint() const { return repaint_; }
    // How many scaled pictures are kept stretched (software only).
    std::size_t getScaledCopyCount() const;
    // This renderer's SDL copy of `texture`, made on first use and kept on
    // the texture; null (logged once) when SDL cannot make it.
    SDL_Texture* textureFor(const Texture& texture);

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target);

    void drawQuad(const DrawCommand& c);
    // The SDL texture to draw `c` from and the rectangle of it to draw
    // (`src` on the way in: the source in texture pixels); `oneWay` when it
    // is only ever drawn in `way` (its blending set once).
    SDL_Texture* pictureFor(const DrawCommand& c, SDL_Rect& src, const SDL_Rect& dst, unsigned way, bool mirrored,
                            bool& oneWay);
    // An opaque stretched picture drawn for the first time at its size (a
    // launch's window-sized background, say) is stretched straight into the
    // frame: the kept copy, fresh memory the size of the window that SDL
    // would zero first, is made when it is drawn again. False when it is
    // not drawn so.
    bool stretchedIntoFrame(const DrawCommand& c, const SDL_Rect& src, const SDL_Rect& dst, unsigned way);
    // Software rendering by the nearest pixel: scaled pictures are
    // stretched here and drawn unscaled (ScaledCopies, StretchScratch).
    bool stretchesItself() const { return software_ && !smooth_; }
    void drawSolidRect(const DrawCommand& c);
    // Whether a rectangle in output pixels meets the clip in force.
    bool showsInClip(const SDL_Rect& r) const;
    // Whether SDL draws the quad resampled (scaled or mirrored by SDL).
    bool drawsResampled(const DrawCommand& c) const;
    void startFrame(Color4B clear, const Rect& repaint);
    // Clears what the frame repaints, before the first command drawn
    // (`first`, null when none is): not at all when that command is opaque
    // and covers it (a background), as it would hide the clear anyway.
    void settleClear(const DrawCommand* first);
    bool coversRepaint(const DrawCommand& c) const;
    // Whether the frame kept from the last one was drawn on the current
    // letterbox, at the current scale and filtering.
    bool keptFrameFits() const;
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
    mutable std::vector<Rect> outerClips_; // regionToRepaint's clip stack (points); capacity kept
    bool software_ = false;
    bool takesRgba_ = false;        // the renderer has textures of the pixels' own format
    Rect repaint_;                  // output pixels this frame repaints: the outermost clip
    bool partial_ = false;          // this frame repaints only repaint_
    Color4B clear_;
    bool clearPending_ = false;
    // What the frame in memory was drawn with (a software frame is kept).
    bool kept_ = false;
    Letterbox keptBox_;
    float keptScale_ = 0.f;
    bool keptSmooth_ = false;
    // Software rendering only: each picture drawn from a texture of its own
    // per way of drawing it, and scaled pictures stretched here.
    std::unique_ptr<SoftwarePictures> pictures_;
    std::unique_ptr<StretchScratch> scratch_;
    std::unique_ptr<ScaledCopies> scaledCopies_;
};

} // namespace engine
