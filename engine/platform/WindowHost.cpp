#include "engine/platform/WindowHost.h"

#include <SDL.h>
#if defined(SLIDORA_X11)
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "engine/input/KeyEvent.h"
#include "engine/platform/FrameFit.h"
#include "engine/platform/FrameWait.h"
#include "engine/platform/QuietStderr.h"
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

// SDL's video drivers that show nothing: what it falls back to when no real
// display answers.
bool isVirtualDriver(const char* driver)
{
    if (driver == nullptr) return true;
    for (const char* stand : {"offscreen", "dummy", "evdev"}) {
        if (std::strcmp(driver, stand) == 0) return true;
    }
    return false;
}

// What the environment says of the display, for the no-display reason.
std::string displayHint()
{
    std::string hint;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        hint += (hint.empty() ? "" : ", ") + std::string(name) + "=" + value + " does not answer";
    }
    return hint.empty() ? "DISPLAY is not set" : hint;
}

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void skipComposeTable()
{
#if defined(__linux__)
    // Keys are read as keys: nothing here takes typed text. Xlib's input
    // method would otherwise parse the locale's whole compose table
    // (thousands of lines: about 9 ms of the launch, more once a thread
    // runs) only to compose typed characters. A compose file the player
    // names is kept. Set with the host, before SDL starts X and before the
    // application starts any thread.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
}

} // namespace

WindowHost::WindowHost(std::optional<Size> frameSize, std::function<double()> clock)
    : host_("Slidora", frameSize.value_or(View::kDefaultFrameSize)), askedFrame_(frameSize),
      clock_(clock ? std::move(clock) : std::function<double()>(nowSeconds))
{
    skipComposeTable();
}

WindowHost::~WindowHost()
{
    host_.shutdown();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    // The window host owns the process's SDL: everything else has shut down by now.
    if (sdlStarted_) SDL_Quit();
}

bool WindowHost::openDisplay()
{
    if (sdlStarted_) return noDisplay_.empty();
    bool started = false;
    const double since = steadySeconds();
    {
        // Each display backend SDL tries and cannot use says so on stderr.
        QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    displaySeconds_ = steadySeconds() - since;
    if (!started) {
        noDisplay_ = std::string("SDL video could not start: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!acceptVirtualDisplay_ && isVirtualDriver(driver)) {
        noDisplay_ = displayHint() + "; SDL offers only its \"" + (driver ? driver : "none") + "\" driver";
        return false;
    }
    return true;
}

bool WindowHost::start()
{
    if (!openDisplay()) return false;
    const SurfaceAttributes bits = host_.getSurfaceAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, bits.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, bits.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, bits.stencilBits);
    const auto frameFor = [this](Size area) {
        return askedFrame_ ? *askedFrame_ : FrameFit::largestFrame(View::kDefaultFrameSize, area);
    };
    const double begun = steadySeconds();
    // Each reading of the usable area asks the X server: once per step.
    const Size screen = usableArea().size;
    if (!openWindow("Slidora", FrameFit::windowFor(frameFor(screen), screen))) return false;
    const double windowMade = steadySeconds();
    // Shown, the window has learnt its decorations: the frame is chosen to
    // fit with them, before the game reads it.
    host_.setFrameSize(frameFor(usableArea().size));
    if (!host_.launch()) return false;
    const double launched = steadySeconds();

    // The window is the view the application made while launching.
    const View* view = Director::getInstance()->getView();
    const Size frame = view->getFrameSize();
    SDL_SetWindowTitle(window_, view->getTitle().c_str());
    const Rect area = usableArea();
    place(FrameFit::windowFor(frame, area.size), area);
    renderer_->setFrameSize(static_cast<int>(frame.width), static_cast<int>(frame.height));
    Director::getInstance()->setRenderer(renderer_.get());
    // The first scene shows as the window opens, before any input is read.
    Director::getInstance()->mainLoop(0.0);
    const double shown = steadySeconds();
    afterFirstFrame();
    // Where a slow launch goes (the first frame counts its texture uploads).
    logPrint(LogPriority::Debug, "engine",
             "launch: display %.1f ms, window and renderer %.1f ms, application %.1f ms, first frame %.1f ms",
             displaySeconds_ * 1e3, (windowMade - begun) * 1e3, (launched - windowMade) * 1e3,
             (shown - launched) * 1e3);
    return true;
}

void WindowHost::afterFirstFrame()
{
    // Each of these waits for the X server's answer, and the first frame
    // needs neither.
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // Small enough for any screen, large enough to still see the board.
    SDL_SetWindowMinimumSize(window_, std::max(1, width / 4), std::max(1, height / 4));
    // The window's events so far (shown, hidden and shown again when the
    // renderer made it anew, exposed) are the set-up's, not a trip to the
    // background; the first frame was drawn on the mapped window.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

Size WindowHost::getFrameSize() const
{
    const Director* d = Director::peekInstance();
    return d && d->getView() ? d->getView()->getFrameSize() : Size();
}

Rect WindowHost::usableArea() const
{
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) {
        return Rect(0.f, 0.f, View::kDefaultFrameSize.width, View::kDefaultFrameSize.height);
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!window_ || SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
        top = left = bottom = right = 0; // not known (yet): none
    }
    const int w = std::max(1, r.w - left - right);
    const int h = std::max(1, r.h - top - bottom);
    return Rect(static_cast<float>(r.x + left), static_cast<float>(r.y + top), static_cast<float>(w),
                static_cast<float>(h));
}

namespace {

// Whether a window manager runs on `window`'s display, as far as can be
// told: true where it cannot be. A window manager that keeps to the desktop
// conventions names its own window on the root window; without one, the
// window's decorations are never told.
bool windowManagerMayRun(SDL_Window* window)
{
#if defined(SLIDORA_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &left, &data);
    if (data) XFree(data);
    return status == Success && type == XA_WINDOW && count == 1;
#else
    (void)window;
    return true;
#endif
}

// Whether an exposure of `window` waits in the event queue (left there).
bool isExposed(SDL_Window* window)
{
    SDL_Event events[16];
    const int n = SDL_PeepEvents(events, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i) {
        if (events[i].window.event == SDL_WINDOWEVENT_EXPOSED && events[i].window.windowID == SDL_GetWindowID(window))
            return true;
    }
    return false;
}

} // namespace

bool WindowHost::openWindow(const std::string& title, Size size)
{
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(size.width), static_cast<int>(size.height),
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        ENGINE_LOG_ERROR("WindowHost: no window of %gx%g pixels: %s", static_cast<double>(size.width),
                         static_cast<double>(size.height), SDL_GetError());
        return false;
    }
    // Made while the window is hidden: a renderer may make the window anew,
    // which after the window manager has placed it would place it again.
    const std::optional<std::string> gpu = rendererRequest_ == RendererChoice::Request::Auto
                                               ? RendererChoice::findGpuDevice()
                                               : std::nullopt;
    renderer_ = SdlRenderer::forWindow(window_, true, RendererChoice::choose(rendererRequest_, gpu));
    if (!renderer_) return false;
    SDL_ShowWindow(window_);
    // With no window manager (as under Xvfb) there are no decorations to
    // learn. A window manager tells them soon after the window is mapped,
    // and before it lets it be drawn: the wait ends when they are known or
    // the window is exposed, a tenth of a second at most.
    if (!windowManagerMayRun(window_)) return true;
    for (int tries = 0; tries < 10; ++tries) {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) break; // not told here
        if (top || left || bottom || right) break;
        SDL_PumpEvents();
        if (isExposed(window_)) break;
        SDL_Delay(10);
    }
    return true;
}

void WindowHost::place(Size size, const Rect& area)
{
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    const int x = static_cast<int>(area.minX() + (area.size.width - size.width) * 0.5f);
    const int y = static_cast<int>(area.minY() + (area.size.height - size.height) * 0.5f);
    // Each change waits for the X server (and a window manager) to answer:
    // none is asked for when the window already stands so, as it mostly
    // does at the launch.
    int nowWidth = 0, nowHeight = 0, nowX = 0, nowY = 0;
    SDL_GetWindowSize(window_, &nowWidth, &nowHeight);
    SDL_GetWindowPosition(window_, &nowX, &nowY);
    if (nowWidth != width || nowHeight != height) SDL_SetWindowSize(window_, width, height);
    if (nowX != x || nowY != y) SDL_SetWindowPosition(window_, x, y);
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
            // Whatever the window's making still had to say (under an X
            // server with no window manager: shown, hidden, shown again)
            // came in this first round; from now on a hide is a hide.
            startedUp_ = true;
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

Vec2 WindowHost::toOutput(float x, float y) const
{
    // Window units and output pixels differ on high-density screens.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Letterbox box = renderer_->getLetterbox();
    const float sx = ww > 0 ? box.output.width / static_cast<float>(ww) : 1.f;
    const float sy = wh > 0 ? box.output.height / static_cast<float>(wh) : 1.f;
    return {x * sx, y * sy};
}

std::optional<Vec2> WindowHost::toPoints(Vec2 outputPixel, bool clamp) const
{
    const Director* director = Director::getInstance();
    const Letterbox box = renderer_->getLetterbox();
    const std::optional<Vec2> onFrame = clamp ? box.toFrameClamped(outputPixel) : box.toFrame(outputPixel);
    if (!onFrame) return std::nullopt;
    return director->pixelsToPoints(*onFrame);
}

void WindowHost::handle(const SDL_Event& event)
{
    Director* director = Director::getInstance();
    if (director->isEnding()) return; // what comes after the end goes nowhere
    switch (event.type) {
    case SDL_QUIT:
        director->end();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event);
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

void WindowHost::handleKey(const SDL_Event& event)
{
    const SDL_KeyboardEvent& k = event.key;
    const bool down = event.type == SDL_KEYDOWN;
    if (k.keysym.sym == SDLK_F11) {
        if (down && !k.repeat) toggleFullScreen();
        return;
    }
    std::optional<KeyCode> key;
    switch (k.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: key = KeyCode::Escape; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = KeyCode::Enter; break;
    case SDLK_SPACE: key = KeyCode::Space; break;
    case SDLK_LEFT: key = KeyCode::Left; break;
    case SDLK_RIGHT: key = KeyCode::Right; break;
    case SDLK_UP: key = KeyCode::Up; break;
    case SDLK_DOWN: key = KeyCode::Down; break;
    default: return; // keys the game has no use for
    }
    host_.key(KeyEvent(*key, down ? KeyAction::Pressed : KeyAction::Released, (k.keysym.mod & KMOD_SHIFT) != 0,
                       k.repeat != 0));
}

void WindowHost::toggleFullScreen()
{
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        ENGINE_LOG_WARN("WindowHost: full screen cannot be %s: %s", full ? "left" : "entered", SDL_GetError());
    }
    Director::getInstance()->setNeedsRedraw();
}

bool WindowHost::isRealUnmap() const
{
    // Start-up's blips (below) are not the background; nor is a hide that
    // SDL has already seen undone by the time its event is read.
    return startedUp_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) != 0;
}

void WindowHost::goToBackground()
{
    // The background cancels every touch; what is still held starts anew.
    forgetFingers();
    host_.enterBackground();
}

void WindowHost::forgetFingers()
{
    mouseDown_ = false;
    fingers_.clear();
}

void WindowHost::handleMouse(const SDL_Event& event)
{
    // SDL also reports each finger as a mouse; the finger events carry it.
    const Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
    if (which == SDL_TOUCH_MOUSEID) return;
    Director* director = Director::getInstance();
    if (event.type == SDL_MOUSEMOTION) {
        const Vec2 at = toOutput(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        if (mouseDown_) director->touchMoved(0, *toPoints(at, true));
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    const Vec2 at = toOutput(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        const std::optional<Vec2> point = toPoints(at, false);
        if (!point) return; // in the bars
        mouseDown_ = true;
        director->touchBegan(0, *point);
    } else if (mouseDown_) {
        mouseDown_ = false;
        director->touchEnded(0, *toPoints(at, true));
    }
}

void WindowHost::handleFinger(const SDL_Event& event)
{
    const SDL_TouchFingerEvent& f = event.tfinger;
    // Touches SDL makes up from the mouse: the mouse events carry them.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    Director* director = Director::getInstance();
    // Normalised to the window: times the output size gives output pixels.
    const Letterbox box = renderer_->getLetterbox();
    const Vec2 at(f.x * box.output.width, f.y * box.output.height);
    switch (event.type) {
    case SDL_FINGERDOWN: {
        const std::optional<Vec2> point = toPoints(at, false);
        if (!point) return; // in the bars
        if (const int id = fingers_.press(f.touchId, f.fingerId)) director->touchBegan(id, *point);
        break;
    }
    case SDL_FINGERMOTION:
        if (const int id = fingers_.find(f.touchId, f.fingerId)) director->touchMoved(id, *toPoints(at, true));
        break;
    default:
        if (const int id = fingers_.release(f.touchId, f.fingerId)) director->touchEnded(id, *toPoints(at, true));
        break;
    }
}

void WindowHost::handleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        goToBackground();
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        if (isRealUnmap()) goToBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
        host_.enterForeground();
        break;
    case SDL_WINDOWEVENT_SHOWN:
        if (startedUp_) host_.enterForeground();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Another window has the mouse and the keys: no release will come.
        forgetFingers();
        host_.loseFocus();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        Director::getInstance()->setNeedsRedraw();
        break;
    default:
        break;
    }
}

} // namespace engine
