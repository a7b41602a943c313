#pragma once

namespace engine {

// What the game asks of the drawing surface (bits per channel and buffers).
struct SurfaceAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// Base of the game's application object. Constructing one registers it as
// the process's application (there is one); the engine then calls it:
// getSurfaceAttributes() before it makes its drawing surface, didFinishLaunching()
// once when ready, didEnterBackground() when the app loses the foreground and
// willEnterForeground() when it comes back.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered application, or null.
    static Application* getInstance();

    virtual SurfaceAttributes getSurfaceAttributes() const { return {}; }
    // False ends the process (logged by the platform).
    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;
};

} // namespace engine
