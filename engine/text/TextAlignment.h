#pragma once

namespace engine {

// Where the lines of a label sit across its width.
enum class TextAlignment { Left, Center, Right };

} // namespace engine
