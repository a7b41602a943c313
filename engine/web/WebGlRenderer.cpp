/*
 * Draws the engine's draw lists with WebGL, turning each visible command into a quad of canvas
 * pixels and sending quads to GL in batches. forCanvas makes the context, then the GL objects,
 * then the sizes. A frame runs beginFrame or beginPartialFrame, draw, endFrame; both beginnings
 * meet in startFrame, which sets the region to repaint and clears it. Quads gather in vertices_
 * until the texture, the blending or the clip changes or the batch is full, and flush then draws
 * them, so the drawing order is kept. endFrame records what the canvas was drawn with, which
 * decides whether the next frame may be partial.
 */
#include "engine/web/WebGlRenderer.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Letterbox.h"
#include "engine/resources/Texture.h"

namespace engine {

namespace {

constexpr std::size_t kQuadsPerBatch = 8192; // 4 vertices each: uint16 indices suffice
// Room reserved up front, not a limit: deeper nesting makes the vector grow.
constexpr std::size_t kClipDepth = 16;

// Positions arrive in canvas pixels with y down and leave in clip space with y up. On a canvas 800
// wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5; y = 0 becomes 1, the top edge.
constexpr const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec2 u_output;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_pos.x / u_output.x * 2.0 - 1.0, 1.0 - a_pos.y / u_output.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

// A GL texture made from a Texture's pixels, deleted with it.
class GlTextureCopy final : public Texture::RendererCopy {
public:
    explicit GlTextureCopy(GLuint name) : name_(name) {}
    // Deleting acts on the current context, so this one has to be current and still exist.
    ~GlTextureCopy() override { glDeleteTextures(1, &name_); }
    // A copy would delete the same GL name twice.
    GlTextureCopy(const GlTextureCopy&) = delete;
    GlTextureCopy& operator=(const GlTextureCopy&) = delete;
    GLuint get() const { return name_; }

private:
    GLuint name_;
};

// Returns 0 after logging when the source does not compile, with the shader already deleted;
// otherwise the caller owns the shader.
GLuint compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        ENGINE_LOG_ERROR("Renderer: a WebGL shader does not compile: %s", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Leaves the new texture bound, and returns its name even if the upload failed: a caller that
// cares has to ask glGetError. RGBA rows are multiples of 4 bytes, so GL's default row alignment
// fits any width.
GLuint makeTexture(int width, int height, const void* rgba)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Any size: WebGL 1 takes sides that are not powers of two when the
    // texture clamps and has no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return name;
}

} // namespace

std::unique_ptr<WebGlRenderer> WebGlRenderer::forCanvas(const char* canvasSelector, bool depth, bool stencil)
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE; // the page shows the frame, never through it
    attributes.depth = depth ? EM_TRUE : EM_FALSE;
    attributes.stencil = stencil ? EM_TRUE : EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    // Kept between frames, so that a frame repaints only what changed.
    attributes.preserveDrawingBuffer = EM_TRUE;
    attributes.majorVersion = 1;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvasSelector, &attributes);
    if (context <= 0) {
        ENGINE_LOG_ERROR("Renderer: the canvas \"%s\" has no WebGL (error %d)", canvasSelector,
                         static_cast<int>(context));
        return nullptr;
    }
    // GL calls go to the current context, so this comes before initGl makes its objects.
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebGlRenderer> renderer(new WebGlRenderer(static_cast<int>(context), depth, stencil));
    // Dropping the renderer here runs its destructor, which also destroys the context.
    if (!renderer->initGl()) return nullptr;
    int width = 0, height = 0;
    emscripten_webgl_get_drawing_buffer_size(context, &width, &height);
    renderer->setOutputSize(width, height);
    // The frame starts out the size of the canvas, until setFrameSize gives the game's layout.
    renderer->setFrameSize(width, height);
    return renderer;
}

WebGlRenderer::WebGlRenderer(int context, bool depth, bool stencil)
    : context_(context), depth_(depth), stencil_(stencil)
{
    // Room for a full batch, so that addQuad does not reallocate while drawing.
    vertices_.reserve(kQuadsPerBatch * 4);
    clips_.reserve(kClipDepth);
}

WebGlRenderer::~WebGlRenderer()
{
    // Comes before the context is destroyed, because a GlTextureCopy calls GL when it is deleted.
    // The deletes below ignore names that are still 0, so a renderer whose initGl failed early can
    // be destroyed as well.
    Texture::forgetRenderer(this);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteProgram(program_);
    emscripten_webgl_destroy_context(context_);
}

bool WebGlRenderer::initGl()
{
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Locations take effect at the next link, so they are bound before glLinkProgram. They have to
    // match the numbers 0, 1 and 2 given to glVertexAttribPointer below.
    glBindAttribLocation(program_, 0, "a_pos");
    glBindAttribLocation(program_, 1, "a_uv");
    glBindAttribLocation(program_, 2, "a_color");
    glLinkProgram(program_);
    // Only marks the shaders: they are attached, so GL keeps them until the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        ENGINE_LOG_ERROR("Renderer: the WebGL program does not link");
        return false;
    }
    glUseProgram(program_);
    outputSizeUniform_ = glGetUniformLocation(program_, "u_output");
    // Texture unit 0, the one startFrame makes active. glUniform calls act on the program in use,
    // hence glUseProgram above.
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);

    // Every batch is quads: one index buffer of two triangles per quad.
    std::vector<GLushort> indices(kQuadsPerBatch * 6);
    for (std::size_t q = 0; q < kQuadsPerBatch; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        // Corners come in addQuad's order: top left, top right, bottom left, bottom right. The
        // second quad has base 4 and gives 4, 5, 6 and 6, 5, 7; the last one, 8191, ends at index
        // 32767.
        const GLushort quad[6] = {base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
                                  static_cast<GLushort>(base + 2), static_cast<GLushort>(base + 1),
                                  static_cast<GLushort>(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Reserves a full batch without filling it; flush then overwrites only the part it needs.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kQuadsPerBatch * 4 * sizeof(Vertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    const auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // Each pointer remembers the array buffer bound at this moment, so vertexBuffer_ has to be
    // bound first. Colours are normalized: byte 255 reaches the shader as 1.0.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), offset(offsetof(Vertex, r)));

    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, white);
    // As the desktop renderer blends: colour over, alpha accumulated.
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque canvas stays opaque: alpha 0.5 drawn over 1
    // gives 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    return true;
}

void WebGlRenderer::setViewScale(float pixelsPerPoint)
{
    // Written as a negation so that NaN, for which every comparison is false, is refused along
    // with zero and negative values.
    if (!(pixelsPerPoint > 0.f) || !std::isfinite(pixelsPerPoint)) {
        ENGINE_LOG_ERROR("Renderer: view scale %g refused; it stays %g", static_cast<double>(pixelsPerPoint),
                         static_cast<double>(scale_));
        return;
    }
    scale_ = pixelsPerPoint;
}

void WebGlRenderer::setFrameSize(int width, int height)
{
    // The frame is at least 1 x 1, while the canvas below may be empty.
    frameWidth_ = std::max(1, width);
    frameHeight_ = std::max(1, height);
    place();
}

void WebGlRenderer::setOutputSize(int width, int height)
{
    outputWidth_ = std::max(0, width);
    outputHeight_ = std::max(0, height);
    place();
}

void WebGlRenderer::place()
{
    // The desktop window's letterbox: the same fit, the same rounding.
    const Letterbox box = Letterbox::fit(Size(static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)),
                                         Size(static_cast<float>(outputWidth_), static_cast<float>(outputHeight_)));
    placed_ = box.placed;
    placedScale_ = box.scale;
}

// Fits the same two sizes as place, so input lands where the picture was drawn. It returns false
// when the fit has no positive scale, even with `clamp`, and then leaves framePixel alone.
bool WebGlRenderer::toFramePixel(Vec2 p, bool clamp, Vec2& framePixel) const
{
    const Letterbox box = Letterbox::fit(Size(static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)),
                                         Size(static_cast<float>(outputWidth_), static_cast<float>(outputHeight_)));
    if (box.scale <= 0.f) return false;
    if (clamp) {
        framePixel = box.toFrameClamped(p);
        return true;
    }
    const auto inside = box.toFrame(p);
    if (!inside) return false;
    framePixel = *inside;
    return true;
}

// Points count y upwards from the frame's bottom, canvas pixels downwards from the top. With s =
// 1, top = 360 and the frame placed at y = 60, points from y 10 to 30 become 390 to 410. The edges
// are rounded, not the size: rectangles from 0 to 1.5 and from 1.5 to 3 both round the shared edge
// to 2, leaving no gap.
Rect WebGlRenderer::toCanvas(const Rect& points) const
{
    const float s = scale_ * placedScale_;
    const float top = static_cast<float>(frameHeight_) * placedScale_;
    const float x0 = std::round(placed_.minX() + points.minX() * s);
    const float x1 = std::round(placed_.minX() + points.maxX() * s);
    const float y0 = std::round(placed_.minY() + top - points.maxY() * s);
    const float y1 = std::round(placed_.minY() + top - points.minY() * s);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void WebGlRenderer::beginFrame(Color4B clear)
{
    emscripten_webgl_make_context_current(context_);
    glViewport(0, 0, outputWidth_, outputHeight_);
    // glClear obeys the scissor, and the last frame left one set; it has to be off for the bars to
    // be cleared to black.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | (depth_ ? GL_DEPTH_BUFFER_BIT : 0u) | (stencil_ ? GL_STENCIL_BUFFER_BIT : 0u));
    // The frame, never the bars, gets the clear colour and every drawing.
    startFrame(clear, placed_);
}

bool WebGlRenderer::beginPartialFrame(Color4B clear, const Rect& region)
{
    // The old pixels can be kept only if they lie where this frame would put them. kept_ is also
    // false when the previous frame never reached endFrame. On false nothing has been touched, and
    // the caller can turn to beginFrame.
    if (!kept_ || !(keptPlaced_ == placed_) || keptOutputWidth_ != outputWidth_ ||
        keptOutputHeight_ != outputHeight_ || keptScale_ != scale_) {
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    glViewport(0, 0, outputWidth_, outputHeight_);
    // Cut to the frame, so a region reaching past it leaves the bars black.
    startFrame(clear, toCanvas(region).intersection(placed_));
    return true;
}

void WebGlRenderer::startFrame(Color4B clear, const Rect& repaint)
{
    // Quads left over from a frame that was not ended are dropped, not drawn.
    vertices_.clear();
    batchTexture_ = 0;
    clips_.clear();
    repaint_ = repaint;
    // Needs repaint_ and the emptied clips_ from above, and has to come before glClear, which it
    // confines to the region.
    applyScissor();
    glClearColor(clear.r / 255.f, clear.g / 255.f, clear.b / 255.f, clear.a / 255.f);
    if (!clippedAway_) glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program_);
    // At least 1, because the vertex shader divides by these.
    glUniform2f(outputSizeUniform_, static_cast<float>(std::max(1, outputWidth_)),
                static_cast<float>(std::max(1, outputHeight_)));
    glActiveTexture(GL_TEXTURE0);
    // Until the frame is drawn, the canvas holds half of one.
    kept_ = false;
}

bool WebGlRenderer::showsInScissor(const Rect& canvas) const
{
    // A mirrored rectangle has a negative size, so it is normalized before the comparison.
    // Touching is not enough: with a scissor from 0 to 100, a quad from 100 to 120 is hidden.
    const Rect r = canvas.normalized();
    const Rect& scissor = clips_.empty() ? repaint_ : clips_.back();
    return r.maxX() > scissor.minX() && r.minX() < scissor.maxX() && r.maxY() > scissor.minY() &&
           r.minY() < scissor.maxY();
}

void WebGlRenderer::draw(const DrawList& list)
{
    for (const DrawCommand& c : list.commands()) {
        switch (c.kind) {
        case DrawCommand::Kind::Quad: {
            // The cheap tests come first and textureFor last, so a picture that would not show is
            // never uploaded for it.
            if (clippedAway_ || !c.texture || c.color.a == 0) break;
            const Rect canvas = toCanvas(c.target);
            if (!showsInScissor(canvas)) break;
            const unsigned texture = textureFor(*c.texture);
            if (!texture) break;
            // Texture coordinates run from 0 to 1 over the picture: source pixels 32 to 64 of a
            // picture 128 wide become 0.25 to 0.5.
            const float w = static_cast<float>(c.texture->getPixelWidth());
            const float h = static_cast<float>(c.texture->getPixelHeight());
            // Opaque art at full opacity covers what is beneath: no blending.
            addQuad(texture, canvas, c.source.minX() / w, c.source.minY() / h, c.source.maxX() / w,
                    c.source.maxY() / h, c.color, !(c.opaque && c.color.a == 255));
            break;
        }
        case DrawCommand::Kind::SolidRect: {
            if (clippedAway_ || c.color.a == 0) break;
            const Rect canvas = toCanvas(c.target);
            if (!showsInScissor(canvas)) break;
            addQuad(white_, canvas, 0.f, 0.f, 1.f, 1.f, c.color, c.color.a != 255);
            break;
        }
        // Clips are followed even while clippedAway_ is set; skipping a push would let its pop
        // remove an outer clip.
        case DrawCommand::Kind::PushClip: pushClip(c.target); break;
        case DrawCommand::Kind::PopClip: popClip(); break;
        }
    }
}

void WebGlRenderer::endFrame()
{
    // Quads still waiting belong to this frame, so they are drawn before the canvas counts as
    // complete.
    flush();
    kept_ = true;
    keptPlaced_ = placed_;
    keptOutputWidth_ = outputWidth_;
    keptOutputHeight_ = outputHeight_;
    keptScale_ = scale_;
}

// Gives the GL name for a texture, uploading its pixels the first time this renderer draws it.
// Returns 0 if GL refused them, and the caller then skips the quad.
unsigned WebGlRenderer::textureFor(const Texture& texture)
{
    if (auto* copy = static_cast<GlTextureCopy*>(texture.rendererCopy(this))) return copy->get();
    if (texture.hasRendererCopy(this)) return 0; // failed before, logged then
    flush(); // binding a new texture must not change the batch's
    const RgbaImage& pixels = texture.getPixels();
    // Empties GL's error queue, so that the check after makeTexture reports this upload and not an
    // earlier call.
    while (glGetError() != GL_NO_ERROR) {
    }
    const GLuint made = makeTexture(pixels.width, pixels.height, pixels.pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        ENGINE_LOG_ERROR("Renderer: WebGL cannot take \"%s\" (%d x %d)", texture.getName().c_str(), pixels.width,
                         pixels.height);
        glDeleteTextures(1, &made);
        // An empty copy marks the failure, so the upload and its log line are not repeated for
        // each quad.
        texture.setRendererCopy(this, nullptr);
        return 0;
    }
    texture.setRendererCopy(this, std::make_unique<GlTextureCopy>(made));
    return made;
}

void WebGlRenderer::addQuad(unsigned texture, const Rect& r, float u0, float v0, float u1, float v1, Color4B c,
                            bool blended)
{
    // A negative width or height (a mirrored picture) keeps its corners
    // swapped, so the picture is drawn mirrored.
    if (r.size.width == 0.f || r.size.height == 0.f) return;
    // One draw call has one texture and one blending mode, and the buffers hold kQuadsPerBatch
    // quads, so a change of either or a full batch sends what has gathered.
    if (texture != batchTexture_ || blended != batchBlended_ || vertices_.size() >= kQuadsPerBatch * 4) {
        flush();
        batchTexture_ = texture;
        batchBlended_ = blended;
    }
    const float x0 = r.minX(), x1 = r.maxX(), y0 = r.minY(), y1 = r.maxY();
    // This corner order is the one the index buffer in initGl expects.
    vertices_.push_back({x0, y0, u0, v0, c.r, c.g, c.b, c.a});
    vertices_.push_back({x1, y0, u1, v0, c.r, c.g, c.b, c.a});
    vertices_.push_back({x0, y1, u0, v1, c.r, c.g, c.b, c.a});
    vertices_.push_back({x1, y1, u1, v1, c.r, c.g, c.b, c.a});
}

void WebGlRenderer::flush()
{
    if (vertices_.empty()) return;
    // blending_ mirrors GL's own setting, so the switch is made only when a batch differs from the
    // one before. Code that changes GL_BLEND elsewhere has to keep it in step.
    if (batchBlended_ != blending_) {
        if (batchBlended_) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        blending_ = batchBlended_;
    }
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // Four vertices make six indices: 3 quads are 12 vertices and 12 / 4 * 6 = 18 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    vertices_.clear();
}

void WebGlRenderer::pushClip(const Rect& points)
{
    // The scissor applies when GL draws, not when a quad is added, so quads gathered under the old
    // clip go out first.
    flush();
    Rect r = toCanvas(points);
    const Rect outer = clips_.empty() ? repaint_ : clips_.back();
    // Cut to the clip around it, so a nested clip can shrink the visible area but not widen it.
    clips_.push_back(r.intersection(outer));
    applyScissor();
}

void WebGlRenderer::popClip()
{
    if (clips_.empty()) return; // an unbalanced pop changes nothing
    // Draws what was added under the inner clip while its scissor still holds.
    flush();
    clips_.pop_back();
    applyScissor();
}

// Puts the innermost clip, or the repaint region when there is none, into GL. On a canvas 600
// high, a clip from y 100 to 150 starts at GL row 600 - 150 = 450.
void WebGlRenderer::applyScissor()
{
    const Rect r = clips_.empty() ? repaint_ : clips_.back();
    // An empty scissor hides everything, so draw and startFrame skip their work while this is set.
    clippedAway_ = r.size.width <= 0.f || r.size.height <= 0.f;
    glEnable(GL_SCISSOR_TEST);
    // GL counts scissor rows from the bottom.
    glScissor(static_cast<GLint>(r.minX()), static_cast<GLint>(static_cast<float>(outputHeight_) - r.maxY()),
              static_cast<GLsizei>(std::max(0.f, r.size.width)), static_cast<GLsizei>(std::max(0.f, r.size.height)));
}

// Reads only the frame, without the bars. With no frame area it logs, returns false and leaves
// `out` as it was.
bool WebGlRenderer::readPixels(RgbaImage& out)
{
    // Quads still gathered are not on the canvas yet and would be missing from the picture.
    flush();
    const int w = static_cast<int>(placed_.size.width), h = static_cast<int>(placed_.size.height);
    if (w <= 0 || h <= 0) {
        ENGINE_LOG_ERROR("Renderer: no frame to read (the canvas is %d x %d)", outputWidth_, outputHeight_);
        return false;
    }
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glReadPixels(static_cast<GLint>(placed_.minX()), static_cast<GLint>(static_cast<float>(outputHeight_) - placed_.maxY()),
                 w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL hands the rows bottom first.
    out.width = w;
    out.height = h;
    out.pixels.resize(rows.size());
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        // Turns the rows over: with h = 3, output row 0 comes from GL row 2 and output row 2 from
        // GL row 0.
        std::copy_n(rows.data() + static_cast<std::size_t>(h - 1 - y) * stride, stride,
                    out.pixels.data() + static_cast<std::size_t>(y) * stride);
    }
    return true;
}

} // namespace engine
