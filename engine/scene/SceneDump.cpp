/*
 * Turns a node tree into JSON text depth first: each node's object stays open while its own fields
 * and then its children are written into it.
 */
#include "engine/scene/SceneDump.h"

#include "engine/scene/FadeTransition.h"
#include "engine/scene/JsonWriter.h"
#include "engine/scene/Node.h"

namespace engine {

std::string SceneDump::toJson(const Node* root)
{
    JsonWriter json;
    if (root) {
        write(json, root);
    } else {
        // A null root gives an empty object.
        json.beginObject();
        json.endObject();
    }
    return json.str();
}

void SceneDump::write(JsonWriter& json, const Node* node)
{
    json.beginObject();
    node->describe(json);
    if (const auto* fade = dynamic_cast<const FadeTransition*>(node)) {
        // The fade's midpoint decides which scene is listed; when that one is null, "shown" is
        // left out.
        const Scene* shown = fade->isPastMidpoint() ? fade->getInScene() : fade->getOutScene();
        if (shown) {
            json.beginArray("shown");
            write(json, shown);
            json.endArray();
        }
    }
    json.beginArray("children");
    for (const Node* child : node->getChildren()) write(json, child);
    json.endArray();
    json.endObject();
}

} // namespace engine
