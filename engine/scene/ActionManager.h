#pragma once

#include <vector>

namespace engine {

class Action;
class Node;

// Steps the running actions of every node once per frame. Each node keeps its
// own list; the manager keeps the nodes that have actions, in the order they
// first got one, and retains them so a node cannot vanish while an action of
// it is being stepped. Paused and not-running nodes are skipped.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);

    void update(double dt);

    // Whether an active node has an action that is still running.
    bool hasRunningActions() const;
    // Lets go of every target (director shutdown).
    void clear();

private:
    void compact();

    static void releaseStopped(Node* target);

    std::vector<Node*> targets_; // retained
    std::vector<Node*> dropped_; // scratch of compact(); capacity kept
    bool updating_ = false;
    bool needsCompact_ = false;
};

} // namespace engine
