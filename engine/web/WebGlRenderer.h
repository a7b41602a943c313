#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture;

// The browser's renderer: WebGL 1 on the page's canvas, through the GLES2
// API emscripten maps onto it. Quads are batched by texture and drawn with
// one small shader (the texture tinted by the quad's colour, alpha blended
// as the desktop renderer blends); solid rectangles use a white texel.
// Opaque quads and full fills at full opacity are drawn without blending,
// what the scissor in force hides is not drawn at all, and the canvas keeps
// its pixels between frames, so a frame can repaint only a region
// (beginPartialFrame).
//
// The frame keeps the size the game was laid out for; the canvas (its
// backing store, in device pixels) may be any size: the frame is drawn
// scaled uniformly to fit, centred, with black bars, as the desktop window
// letterboxes it. Edges are rounded to whole canvas pixels so rectangles
// that share an edge in points share it on screen.
class WebGlRenderer final : public Renderer {
public:
    // Null (logged) when the canvas has no WebGL. `canvasSelector` is the
    // canvas's CSS selector ("#game"); `depth` and `stencil` what the
    // application asked of its drawing surface.
    static std::unique_ptr<WebGlRenderer> forCanvas(const char* canvasSelector, bool depth, bool stencil);
    ~WebGlRenderer() override;
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    void setViewScale(float pixelsPerPoint) override;
    float getViewScale() const override { return scale_; }
    int getFrameWidth() const override { return frameWidth_; }
    int getFrameHeight() const override { return frameHeight_; }

    // The frame's size in pixels (the game's layout), and the canvas's.
    void setFrameSize(int width, int height);
    void setOutputSize(int width, int height);
    int getOutputWidth() const { return outputWidth_; }
    int getOutputHeight() const { return outputHeight_; }
    // Where the frame lies on the canvas (canvas pixels, y down) and how
    // many canvas pixels one frame pixel takes.
    Rect getPlacement() const { return placed_; }
    float getPlacementScale() const { return placedScale_; }
    // A canvas pixel as a frame pixel; false in the bars. `clamp` moves a
    // point in the bars to the frame's nearest edge instead (and is true).
    bool toFramePixel(Vec2 canvasPixel, bool clamp, Vec2& framePixel) const;

    void beginFrame(Color4B clear) override;
    // While the canvas, the frame's place on it and the view scale stay.
    bool beginPartialFrame(Color4B clear, const Rect& region) override;
    void draw(const DrawList& list) override;
    void endFrame() override;
    // The frame as drawn so far (before the page shows it).
    bool readPixels(RgbaImage& out) override;

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };

    WebGlRenderer(int context, bool depth, bool stencil);
    bool initGl();
    void place();
    unsigned textureFor(const Texture& texture);
    void addQuad(unsigned texture, const Rect& pixels, float u0, float v0, float u1, float v1, Color4B color,
                 bool blended);
    // Starts a frame repainting `repaint` (canvas pixels) after clearing it.
    void startFrame(Color4B clear, const Rect& repaint);
    // Whether a canvas rectangle meets the scissor in force.
    bool showsInScissor(const Rect& canvas) const;
    void flush();
    void pushClip(const Rect& points);
    void popClip();
    void applyScissor();
    // A rectangle in window points as canvas pixels, y down, edges rounded.
    Rect toCanvas(const Rect& points) const;

    int context_ = 0;
    bool depth_ = false;
    bool stencil_ = false;
    float scale_ = 1.f;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    Rect placed_;
    float placedScale_ = 1.f;

    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned white_ = 0; // 1 x 1 white texture for solid rectangles
    int outputSizeUniform_ = -1;
    std::vector<Vertex> vertices_;  // the batch; capacity kept between frames
    unsigned batchTexture_ = 0;
    bool batchBlended_ = true;
    bool blending_ = true;          // GL_BLEND as last set
    std::vector<Rect> clips_;       // canvas pixels; capacity kept
    bool clippedAway_ = false;
    Rect repaint_;                  // what this frame repaints: the outermost scissor
    // What the canvas holds was drawn with (it keeps its pixels).
    bool kept_ = false;
    Rect keptPlaced_;
    int keptOutputWidth_ = 0;
    int keptOutputHeight_ = 0;
    float keptScale_ = 0.f;
};

} // namespace engine
