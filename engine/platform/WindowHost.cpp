#include "engine/platform/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FrameWait.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

namespace engine {

namespace {

double nowSeconds()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Longest frame step handed to the game while things move: a stall must not
// make every action jump to its end.
constexpr double kMaxStep = 0.25;

} // namespace

WindowHost::WindowHost(Size frameSize, std::function<double()> clock)
    : host_("Slidora", frameSize), clock_(clock ? std::move(clock) : std::function<double()>(nowSeconds))
{
}

WindowHost::~WindowHost()
{
    host_.shutdown();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    // The window host owns the process's SDL: everything else has shut down by now.
    if (sdlStarted_) SDL_Quit();
}

bool WindowHost::start()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ENGINE_LOG_ERROR("WindowHost: SDL video could not start: %s", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    const SurfaceAttributes bits = host_.getSurfaceAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, bits.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, bits.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, bits.stencilBits);
    if (!host_.launch()) return false;

    // The window is the view the application made while launching.
    const View* view = Director::getInstance()->getView();
    const Size frame = view->getFrameSize();
    window_ = SDL_CreateWindow(view->getTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(frame.width), static_cast<int>(frame.height), SDL_WINDOW_SHOWN);
    if (!window_) {
        ENGINE_LOG_ERROR("WindowHost: no window of %gx%g pixels: %s", static_cast<double>(frame.width),
                         static_cast<double>(frame.height), SDL_GetError());
        return false;
    }
    renderer_ = SdlRenderer::forWindow(window_, true);
    if (!renderer_) return false;
    Director::getInstance()->setRenderer(renderer_.get());
    // The first scene shows as the window opens, before any input is read.
    Director::getInstance()->mainLoop(0.0);
    return true;
}

void WindowHost::run()
{
    Director* director = Director::getInstance();
    double last = clock_();
    double nextFrame = last;
    while (!director->isEnding()) {
        const bool wasAnimating = director->isAnimating();
        const bool wasIdle = !director->needsContinuousFrames();
        SDL_Event event;
        const int waitMs = frameWaitMilliseconds(*director, clock_(), nextFrame);
        const bool got = waitMs < 0 ? SDL_WaitEvent(&event) == 1 : SDL_WaitEventTimeout(&event, waitMs) == 1;
        const double now = clock_();
        if (!wasAnimating) {
            last = now; // the time in the background is not a frame step
        } else if (wasIdle) {
            // The time asleep goes to the timers before the input that woke
            // the loop is read: what that input starts counts from now.
            director->mainLoop(now - last);
            last = now;
        }
        if (got) {
            handle(event);
            while (SDL_PollEvent(&event)) handle(event);
        }
        if (!director->isAnimating() || now + 0.0005 < nextFrame) continue;
        // While things move, a stall (debugger, suspended laptop) is cut short.
        director->mainLoop(std::min(now - last, kMaxStep));
        last = now;
        nextFrame = now + director->getAnimationInterval();
        reportStats(now);
    }
}

void WindowHost::reportStats(double now)
{
    const Director* director = Director::getInstance();
    if (!director->isDisplayStats()) return;
    if (statsSince_ <= 0.0) {
        statsSince_ = now;
        statsDrawn_ = director->getDrawnFrames();
        return;
    }
    if (now - statsSince_ < 2.0) return;
    const auto drawn = director->getDrawnFrames() - statsDrawn_;
    ENGINE_LOG_INFO("stats: %.1f frames drawn per second", static_cast<double>(drawn) / (now - statsSince_));
    statsSince_ = now;
    statsDrawn_ = director->getDrawnFrames();
}

Vec2 WindowHost::toPoints(int x, int y) const
{
    return Director::getInstance()->pixelsToPoints(Vec2(static_cast<float>(x), static_cast<float>(y)));
}

void WindowHost::handle(const SDL_Event& event)
{
    Director* director = Director::getInstance();
    switch (event.type) {
    case SDL_QUIT:
        director->end();
        break;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE) director->end();
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
        handleMouse(event);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event);
        break;
    default:
        break;
    }
}

void WindowHost::handleMouse(const SDL_Event& event)
{
    // SDL also reports each finger as a mouse; the finger events carry it.
    const Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
    if (which == SDL_TOUCH_MOUSEID) return;
    Director* director = Director::getInstance();
    if (event.type == SDL_MOUSEMOTION) {
        if (mouseDown_) director->touchMoved(0, toPoints(event.motion.x, event.motion.y));
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    const Vec2 at = toPoints(event.button.x, event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        mouseDown_ = true;
        director->touchBegan(0, at);
    } else if (mouseDown_) {
        mouseDown_ = false;
        director->touchEnded(0, at);
    }
}

void WindowHost::handleFinger(const SDL_Event& event)
{
    const SDL_TouchFingerEvent& f = event.tfinger;
    // Touches SDL makes up from the mouse: the mouse events carry them.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    Director* director = Director::getInstance();
    // Normalised to the window: times the frame size gives frame pixels.
    const View* view = director->getView();
    if (!view) return;
    const Size frame = view->getFrameSize();
    const Vec2 at = director->pixelsToPoints(Vec2(f.x * frame.width, f.y * frame.height));
    switch (event.type) {
    case SDL_FINGERDOWN:
        if (const int id = fingers_.press(f.touchId, f.fingerId)) director->touchBegan(id, at);
        break;
    case SDL_FINGERMOTION:
        if (const int id = fingers_.find(f.touchId, f.fingerId)) director->touchMoved(id, at);
        break;
    default:
        if (const int id = fingers_.release(f.touchId, f.fingerId)) director->touchEnded(id, at);
        break;
    }
}

void WindowHost::handleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        // The background cancels every touch; what is still held starts anew.
        mouseDown_ = false;
        fingers_.clear();
        host_.enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        host_.enterForeground();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        Director::getInstance()->setNeedsRedraw();
        break;
    default:
        break;
    }
}

} // namespace engine
