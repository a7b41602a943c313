#include "engine/web/BrowserHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/View.h"
#include "engine/web/WebGlRenderer.h"

namespace {

engine::BrowserHost* g_host = nullptr;

// Longest frame step handed to the game: a stall (a busy tab, a debugger)
// must not make every action jump to its end.
constexpr double kMaxStepSeconds = 0.25;
// The pictures are drawn for a frame this wide; a page-shaped frame keeps
// the width and takes the page's height, within the shapes the game lays out.
constexpr float kFrameWidth = 640.f;
constexpr float kShortestFrame = 960.f;  // 2 : 3
constexpr float kTallestFrame = 1386.f;  // about 9 : 19.5, the tallest phones

} // namespace

// --- the page's half --------------------------------------------------------------
// clang-format off
EM_JS(char*, slidora_page_query, (), {
    return allocateUTF8(location.search.substring(1));
});

EM_JS(char*, slidora_browser_language, (), {
    return allocateUTF8(navigator.language || "");
});

EM_JS(void, slidora_console, (int priority, const char* line), {
    var text = UTF8ToString(line);
    if (priority >= 6) console.error(text);
    else if (priority == 5) console.warn(text);
    else if (priority == 4) console.info(text);
    else if (priority == 3) console.log(text);
    else console.debug(text);
});

// The canvas's CSS size in device pixels.
EM_JS(void, slidora_canvas_css_size, (const char* selector, double* width, double* height), {
    var c = document.querySelector(UTF8ToString(selector));
    var dpr = window.devicePixelRatio || 1;
    var w = c ? c.clientWidth : window.innerWidth, h = c ? c.clientHeight : window.innerHeight;
    HEAPF64[width >> 3] = Math.max(1, Math.round(w * dpr));
    HEAPF64[height >> 3] = Math.max(1, Math.round(h * dpr));
});

EM_JS(void, slidora_install_page_hooks, (const char* selector), {
    var c = document.querySelector(UTF8ToString(selector));
    c.style.touchAction = "none";
    var down = {};
    var kindOf = function(type) { return type === "mouse" ? 0 : type === "pen" ? 2 : 1; };
    var send = function(phase, e) {
        var r = c.getBoundingClientRect();
        var x = (e.clientX - r.left) * c.width / Math.max(1, r.width);
        var y = (e.clientY - r.top) * c.height / Math.max(1, r.height);
        Module._slidora_pointer(phase, kindOf(e.pointerType), e.pointerId, x, y);
    };
    c.addEventListener("pointerdown", function(e) {
        if (e.pointerType === "mouse" && e.button !== 0) return;
        // No made-up mouse events after it, no focus change, no selection.
        e.preventDefault();
        try { c.setPointerCapture(e.pointerId); } catch (err) {}
        if (Module.slidoraAudio) Module.slidoraAudio.unlock();
        down[e.pointerId] = true;
        send(0, e);
    });
    c.addEventListener("pointermove", function(e) {
        if (!down[e.pointerId]) return;
        e.preventDefault();
        var moves = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
        send(1, moves.length ? moves[moves.length - 1] : e);
    });
    var end = function(phase) {
        return function(e) {
            if (!down[e.pointerId]) return;
            delete down[e.pointerId];
            send(phase, e);
        };
    };
    c.addEventListener("pointerup", end(2));
    c.addEventListener("pointercancel", end(3));
    // Capture lost with the pointer still down (the element went away): cancelled.
    c.addEventListener("lostpointercapture", end(3));
    // Touches never scroll, zoom or pull the page to refresh.
    var stop = function(e) { e.preventDefault(); };
    ["touchstart", "touchmove", "touchend", "contextmenu", "selectstart", "dblclick"].forEach(function(name) {
        c.addEventListener(name, stop, { passive: false });
    });
    // The keys the engine knows (KeyCode's order); the page does not scroll with them.
    var keys = { Escape: 0, Enter: 1, NumpadEnter: 1, " ": 2, ArrowLeft: 3, ArrowRight: 4, ArrowUp: 5, ArrowDown: 6 };
    var key = function(pressed) {
        return function(e) {
            var code = keys[e.key === "Enter" ? e.code === "NumpadEnter" ? "NumpadEnter" : "Enter" : e.key];
            if (code === undefined || e.altKey || e.ctrlKey || e.metaKey) return;
            e.preventDefault();
            Module._slidora_key(code, pressed, e.shiftKey ? 1 : 0, e.repeat ? 1 : 0);
        };
    };
    window.addEventListener("keydown", key(1));
    window.addEventListener("keyup", key(0));
    // Fingers held when the page loses the focus may never be lifted here.
    window.addEventListener("blur", function() { Module._slidora_focus_lost(); });
    document.addEventListener("visibilitychange", function() {
        Module._slidora_visibility(document.visibilityState === "hidden" ? 1 : 0);
    });
    window.slidora = window.slidora || {};
    window.slidora.frames = function(n) { return Module._slidora_test_frames(n | 0); };
    window.slidora.dump = function() {
        var p = Module._slidora_test_dump();
        var text = UTF8ToString(p);
        Module._free(p);
        return text;
    };
    window.slidora.touchesBegun = function() { return Module._slidora_test_touches(); };
    window.slidora.audio = function() {
        var a = Module.slidoraAudio;
        return a ? { unlocked: !!a.context, state: a.context ? a.context.state : "none", started: a.started,
                     files: a.startedFiles.slice(), decoded: Object.keys(a.buffers).length } : null;
    };
});

// Resizes the canvas's backing store to its CSS size in device pixels; 1 when it changed.
EM_JS(int, slidora_sync_canvas, (const char* selector), {
    var c = document.querySelector(UTF8ToString(selector));
    var dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(c.clientWidth * dpr)), h = Math.max(1, Math.round(c.clientHeight * dpr));
    if (c.width === w && c.height === h) return 0;
    c.width = w;
    c.height = h;
    return 1;
});

EM_JS(void, slidora_page_ready, (double firstFrameMs, int virtualClock), {
    window.slidora = window.slidora || {};
    window.slidora.firstFrameMs = firstFrameMs;
    window.slidora.virtualClock = !!virtualClock;
    window.slidora.ready = true;
    if (typeof window.slidoraReady === "function") window.slidoraReady();
});
// clang-format on

extern "C" {

EMSCRIPTEN_KEEPALIVE void slidora_pointer(int phase, int kind, int pointerId, float x, float y)
{
    if (g_host) g_host->pointer(phase, kind, pointerId, x, y);
}

EMSCRIPTEN_KEEPALIVE void slidora_key(int code, int pressed, int shift, int repeat)
{
    if (g_host) g_host->key(code, pressed != 0, shift != 0, repeat != 0);
}

EMSCRIPTEN_KEEPALIVE void slidora_focus_lost()
{
    if (g_host) g_host->focusLost();
}

EMSCRIPTEN_KEEPALIVE void slidora_visibility(int hidden)
{
    if (g_host) g_host->visibility(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE int slidora_test_frames(int count)
{
    if (!g_host) return -1;
    g_host->testFrames(count);
    const engine::Director* d = engine::Director::peekInstance();
    return d ? static_cast<int>(d->getTotalFrames()) : -1;
}

// A copy the page frees.
EMSCRIPTEN_KEEPALIVE char* slidora_test_dump()
{
    const std::string json = g_host ? g_host->testDump() : std::string("null");
    char* copy = static_cast<char*>(std::malloc(json.size() + 1));
    if (copy) std::copy(json.c_str(), json.c_str() + json.size() + 1, copy);
    return copy;
}

EMSCRIPTEN_KEEPALIVE int slidora_test_touches() { return g_host ? g_host->touchesBegun() : 0; }

} // extern "C"

namespace engine {

namespace {

std::string takeString(char* text)
{
    std::string s = text ? text : "";
    std::free(text);
    return s;
}

EM_BOOL onAnimationFrame(double nowMs, void*)
{
    if (g_host) g_host->animationFrame(nowMs);
    return g_host ? EM_TRUE : EM_FALSE;
}

} // namespace

BrowserHost* BrowserHost::current() { return g_host; }

std::string BrowserHost::pageQuery() { return takeString(slidora_page_query()); }

std::string BrowserHost::browserLanguage() { return takeString(slidora_browser_language()); }

void BrowserHost::logToConsole()
{
    setLogToStderr(false);
    setLogSink([](const LogLine& line) {
        const std::string text = std::string(logPriorityLetter(line.priority)) + "/" + line.tag + ": " + line.message;
        slidora_console(static_cast<int>(line.priority), text.c_str());
    });
}

Size BrowserHost::chooseFrame(const Options& options)
{
    if (options.frameSize) return *options.frameSize;
    double w = 0, h = 0;
    slidora_canvas_css_size(options.canvas, &w, &h);
    // A portrait page (a phone) gets its own shape; anything wider the
    // pictures' own 2 : 3, letterboxed.
    const double shape = h / std::max(1.0, w);
    const float height = shape * kFrameWidth <= kShortestFrame
                             ? kShortestFrame
                             : std::min(kTallestFrame, static_cast<float>(std::round(shape * kFrameWidth)));
    return Size(kFrameWidth, height);
}

BrowserHost::BrowserHost(Options options) : options_(options), host_("Slidora", chooseFrame(options_)) {}

BrowserHost::~BrowserHost()
{
    if (g_host == this) g_host = nullptr;
    host_.shutdown();
    renderer_.reset();
}

bool BrowserHost::start()
{
    if (!host_.launch()) return false;
    const SurfaceAttributes bits = host_.getSurfaceAttributes();
    slidora_sync_canvas(options_.canvas);
    renderer_ = WebGlRenderer::forCanvas(options_.canvas, bits.depthBits > 0, bits.stencilBits > 0);
    if (!renderer_) return false;
    const Size frame = Director::getInstance()->getView()->getFrameSize();
    renderer_->setFrameSize(static_cast<int>(frame.width), static_cast<int>(frame.height));
    Director::getInstance()->setRenderer(renderer_.get());
    // A page is closed by its tab: the title's "quit" must not stop it.
    Director::getInstance()->setEndAllowed(false);
    g_host = this;
    slidora_install_page_hooks(options_.canvas);
    started_ = true;
    if (options_.virtualClock) {
        // Frames come only from the test hook, as a headless runner's do:
        // the first of them shows the first scene.
        ENGINE_LOG_INFO("browser: %gx%g frame on a %dx%d canvas, on a virtual clock",
                        static_cast<double>(frame.width), static_cast<double>(frame.height),
                        renderer_->getOutputWidth(), renderer_->getOutputHeight());
        slidora_page_ready(-1.0, 1);
        return true;
    }
    // The first scene shows at once, before any input is read.
    Director::getInstance()->mainLoop(0.0);
    const double firstFrame = emscripten_get_now();
    ENGINE_LOG_INFO("browser: %gx%g frame on a %dx%d canvas, first frame %.0f ms after the page began loading",
                    static_cast<double>(frame.width), static_cast<double>(frame.height), renderer_->getOutputWidth(),
                    renderer_->getOutputHeight(), firstFrame);
    slidora_page_ready(firstFrame, 0);
    return true;
}

void BrowserHost::run()
{
    if (started_) emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
}

void BrowserHost::syncCanvas()
{
    if (!slidora_sync_canvas(options_.canvas)) return;
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(options_.canvas, &width, &height);
    renderer_->setOutputSize(width, height);
    Director::getInstance()->setNeedsRedraw();
}

void BrowserHost::animationFrame(double nowMs)
{
    Director* director = Director::getInstance();
    syncCanvas();
    if (director->isEnding()) return;
    const double step = lastMs_ < 0.0 ? 0.0 : std::min((nowMs - lastMs_) / 1000.0, kMaxStepSeconds);
    lastMs_ = nowMs;
    if (!director->isAnimating()) return;
    if (options_.virtualClock) {
        // Time stands still; only a resized canvas is drawn again.
        if (director->needsRedraw()) director->drawNow();
        return;
    }
    director->mainLoop(step);
}

void BrowserHost::testFrames(int count)
{
    Director* director = Director::getInstance();
    if (!options_.virtualClock) {
        ENGINE_LOG_WARN("browser: frames(%d) asked for on the real clock; open the page with clock=virtual", count);
        return;
    }
    for (int i = 0; i < count && !director->isEnding(); ++i) {
        // A stopped frame loop (a hidden tab) runs nothing: time just passes.
        if (director->isAnimating()) director->mainLoop(director->getAnimationInterval());
    }
}

std::string BrowserHost::testDump() const
{
    const Director* d = Director::peekInstance();
    return SceneDump::toJson(d ? d->getRunningScene() : nullptr);
}

bool BrowserHost::toPoints(float x, float y, bool clamp, Vec2& points) const
{
    Vec2 frame;
    if (!renderer_ || !renderer_->toFramePixel(Vec2(x, y), clamp, frame)) return false;
    points = Director::getInstance()->pixelsToPoints(frame);
    return true;
}

void BrowserHost::pointer(int phase, int kind, int pointerId, float x, float y)
{
    Director* director = Director::getInstance();
    Vec2 at;
    if (kind == 0) {
        if (phase == 0) {
            if (mouseDown_ || !toPoints(x, y, false, at)) return; // a press in the bars is dropped
            mouseDown_ = true;
            ++touchesBegun_;
            director->touchBegan(0, at);
            return;
        }
        if (!mouseDown_) return;
        toPoints(x, y, true, at);
        if (phase == 1) {
            director->touchMoved(0, at);
            return;
        }
        mouseDown_ = false;
        if (phase == 2) director->touchEnded(0, at);
        else director->touchCancelled(0, at);
        return;
    }
    if (phase == 0) {
        if (!toPoints(x, y, false, at)) return;
        if (const int id = fingers_.press(kind, pointerId)) {
            ++touchesBegun_;
            director->touchBegan(id, at);
        }
        return;
    }
    toPoints(x, y, true, at);
    if (phase == 1) {
        if (const int id = fingers_.find(kind, pointerId)) director->touchMoved(id, at);
    } else if (const int id = fingers_.release(kind, pointerId)) {
        if (phase == 2) director->touchEnded(id, at);
        else director->touchCancelled(id, at);
    }
}

void BrowserHost::key(int code, bool pressed, bool shift, bool repeat)
{
    if (code < static_cast<int>(KeyCode::Escape) || code > static_cast<int>(KeyCode::Down)) return;
    Director* director = Director::getInstance();
    // To the scene, as on the desktop, but an Escape no screen uses does not
    // end the page: a page is closed by its tab.
    if (!director->acceptsInput()) return;
    director->dispatchKey(KeyEvent(static_cast<KeyCode>(code), pressed ? KeyAction::Pressed : KeyAction::Released,
                                   shift, repeat));
}

void BrowserHost::focusLost()
{
    mouseDown_ = false;
    fingers_.clear();
    host_.loseFocus();
}

void BrowserHost::visibility(bool hidden)
{
    if (hidden) {
        // The background cancels every touch; what is still held starts anew.
        mouseDown_ = false;
        fingers_.clear();
        host_.enterBackground();
    } else {
        host_.enterForeground();
        lastMs_ = -1.0; // the time hidden is not a frame step
    }
}

} // namespace engine
