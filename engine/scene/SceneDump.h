#pragma once

#include <string>

namespace engine {

class JsonWriter;
class Node;

// The node tree as JSON: each node an object of its describe() fields with
// its children, in drawing order, under "children". During a fade the
// scene on screen is listed as the transition's child "shown".
class SceneDump {
public:
    static std::string toJson(const Node* root);
    static void write(JsonWriter& json, const Node* node);
};

} // namespace engine
