#pragma once

namespace engine {

class Node;

// Cuts a node loose from the frame-wide services: its actions stop, its
// scheduled callbacks are cancelled and its touch and key listeners removed. Used by
// cleanup and by the destructor; does nothing when no director exists.
void detachFromServices(Node* node);

} // namespace engine
