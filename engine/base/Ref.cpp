/*
 * Counts references per object and live objects per process. The last release() deletes the object
 * inside the call, so a caller without another reference must not touch it afterwards.
 */
#include "engine/base/Ref.h"

#include <atomic>
#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

namespace {
std::atomic<std::int64_t> g_live{0};
}

Ref::Ref() { ++g_live; }

Ref::~Ref() { --g_live; }

void Ref::retain()
{
    assert(refCount_ > 0 && "retain of a released object");
    ++refCount_;
}

void Ref::release()
{
    assert(refCount_ > 0 && "release of a released object");
    if (--refCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance()->add(this);
    return this;
}

std::int64_t Ref::liveCount() { return g_live.load(); }

} // namespace engine
