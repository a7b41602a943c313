#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Value;

// A sprite sheet's property list (docs/sprite-sheet-format.md) as plain
// rectangles, read before its picture is loaded. The frame cache loads the
// picture and keeps the frames that lie inside it.
struct SpriteSheet {
    struct Frame {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0; // pixels, top-left origin, y down
        // Whether every pixel of the frame is fully opaque, when the list
        // says (its "opaque" key); unknown otherwise.
        std::optional<bool> opaque;

        // Non-empty and wholly inside a picture of `pictureWidth` x `pictureHeight`.
        bool liesInside(int pictureWidth, int pictureHeight) const;
    };

    std::string texture;     // the picture's file name
    int width = 0;           // the picture's size as the list gives it (0 when absent)
    int height = 0;
    std::vector<Frame> frames; // in name order

    // Reads a parsed list. Nothing (one log line naming `source`) when its
    // format is not "slidora-sheet-1", it has no "frames" dictionary or no
    // "texture" name. A frame that lacks one of its four integers is left
    // out with a log line naming it; the others are read. An "opaque" key
    // that is not a boolean is ignored with a log line (the frame cache then
    // finds out from the pixels).
    static std::optional<SpriteSheet> read(const Value& list, const std::string& source);
};

} // namespace engine
