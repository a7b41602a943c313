/*
 * Creates the process's launch options on first use and deletes them on request.
 */
#include "engine/platform/LaunchOptions.h"

namespace engine {

namespace {
LaunchOptions* g_instance = nullptr;
} // namespace

LaunchOptions* LaunchOptions::getInstance()
{
    if (g_instance == nullptr) g_instance = new LaunchOptions();
    return g_instance;
}

void LaunchOptions::destroyInstance()
{
    delete g_instance;
    // Nulling the pointer lets the next getInstance() start afresh.
    g_instance = nullptr;
}

} // namespace engine
