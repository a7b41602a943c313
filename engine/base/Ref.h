#pragma once

#include <cstdint>

namespace engine {

// Base of every engine object with shared ownership. An object starts with one
// reference, owned by whoever made it. Creation functions hand that reference
// to the autorelease pool, which drops it after the frame; a parent that keeps
// the object (addChild, an action, a cache) retains it first.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Drops one reference; the object deletes itself when none is left.
    void release();
    // Queues one release for the end of the current frame; returns this.
    Ref* autorelease();

    std::uint32_t referenceCount() const { return refCount_; }

    // Number of Ref objects alive in the process: tests check it returns to
    // its starting value once a scene has been torn down.
    static std::int64_t liveCount();

protected:
    Ref();
    virtual ~Ref();

private:
    std::uint32_t refCount_ = 1;
};

// The creation convention: `obj` was just constructed and `initialised` tells
// whether its init succeeded. On success the object is autoreleased and
// returned; on failure it is deleted and null is returned.
template <class T>
T* autoreleased(T* obj, bool initialised)
{
    if (!initialised) {
        // The creator's one reference goes; release() deletes through the
        // virtual destructor, so subclasses may keep theirs protected.
        obj->release();
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

} // namespace engine
