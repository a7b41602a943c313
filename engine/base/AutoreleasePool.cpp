#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

namespace {
AutoreleasePool* g_instance = nullptr;
} // namespace

AutoreleasePool* AutoreleasePool::getInstance()
{
    if (g_instance == nullptr) g_instance = new AutoreleasePool();
    return g_instance;
}

void AutoreleasePool::destroyInstance()
{
    if (g_instance == nullptr) return;
    g_instance->drain();
    delete g_instance;
    g_instance = nullptr;
}

void AutoreleasePool::add(Ref* obj) { objects_.push_back(obj); }

void AutoreleasePool::drain()
{
    // Swap first so that releases which queue new objects do not disturb the
    // list being walked; loop until nothing new was queued.
    while (!objects_.empty()) {
        draining_.swap(objects_);
        for (Ref* obj : draining_) {
            obj->release();
        }
        draining_.clear();
    }
}

bool AutoreleasePool::contains(const Ref* obj) const
{
    return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

} // namespace engine
