/*
 * Keeps a global pointer to the most recently constructed Application.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
Application* g_application = nullptr;
} // namespace

Application::Application()
{
    if (g_application) ENGINE_LOG_WARN("Application: a second application replaces the first");
    g_application = this;
}

Application::~Application()
{
    // A replaced application that is destroyed later must not clear the pointer to its successor.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

} // namespace engine
