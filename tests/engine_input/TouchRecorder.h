/*
 * Turns the calls that touch listeners receive into lines of text, so a test can compare their
 * order across listeners. single and multi build listeners whose callbacks append to one shared
 * journal and register them with the director's dispatcher; send pushes touches through that same
 * dispatcher, and take hands over the lines. The callbacks hold a pointer to the recorder, so it
 * must outlive every dispatch that can reach its listeners.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/MultiTouchListener.h"
#include "engine/input/SingleTouchListener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine::test {

// Writes what each listener saw into one journal: "C began 1", "M moved 1,2".
class TouchRecorder {
public:
    std::vector<std::string> journal;

    static TouchDispatcher& dispatcher() { return *Director::getInstance()->getTouchDispatcher(); }

    // A single-touch listener named `name` on `node`; `claims` decides
    // touch-down (all by default).
    SingleTouchListener* single(const std::string& name, Node* node, bool swallow = false,
                                std::function<bool(Touch*)> claims = [](Touch*) { return true; })
    {
        auto* l = SingleTouchListener::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claims](Touch* t, Event*) {
            // Written before the claim is decided, so a refused touch-down still leaves its
            // "began" line.
            note(name, "began", t);
            return claims(t);
        };
        l->onTouchMoved = [this, name](Touch* t, Event*) { note(name, "moved", t); };
        l->onTouchEnded = [this, name](Touch* t, Event*) { note(name, "ended", t); };
        l->onTouchCancelled = [this, name](Touch* t, Event*) { note(name, "cancelled", t); };
        dispatcher().addListener(l, node);
        return l;
    }

    MultiTouchListener* multi(const std::string& name, Node* node)
    {
        auto* l = MultiTouchListener::create();
        auto handler = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch*>& touches, Event*) {
                std::string ids;
                // The comma goes before each id but the first: ids 1 and 2 give "1,2".
                for (Touch* t : touches) ids += (ids.empty() ? "" : ",") + std::to_string(t->getId());
                journal.push_back(name + " " + phase + " " + ids);
            };
        };
        l->onTouchesBegan = handler("began");
        l->onTouchesMoved = handler("moved");
        l->onTouchesEnded = handler("ended");
        l->onTouchesCancelled = handler("cancelled");
        dispatcher().addListener(l, node);
        return l;
    }

    void note(const std::string& name, const char* phase, Touch* t)
    {
        journal.push_back(name + " " + phase + " " + std::to_string(t->getId()));
    }

    std::vector<std::string> take()
    {
        // Swapping with an empty vector clears the journal, so the next take returns just the
        // lines written since this one.
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }
};

inline void send(TouchPhase phase, std::vector<TouchInput> touches)
{
    TouchRecorder::dispatcher().dispatch(phase, touches);
}

} // namespace engine::test
