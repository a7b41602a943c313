#pragma once

#include <vector>

namespace engine {

class Ref;

// Objects whose creator's reference is to be dropped at the end of the frame.
// The director drains the pool after every frame; tests and tools that run no
// frames drain it themselves.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    // Drains the pool and drops it; tests use it.
    static void destroyInstance();

    void add(Ref* obj);
    // Releases every queued object once. Objects queued while draining (by a
    // destructor, say) are released in the same call.
    void drain();
    bool contains(const Ref* obj) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

} // namespace engine
