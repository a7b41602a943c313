#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text from a file or a command line, quoted for a message or a log line:
// "text" in double quotes, control bytes shown as \xNN. Longer text is cut
// to its first `limit` bytes (never inside a UTF-8 sequence) and followed by
// "... (N bytes)", so that a hostile value of any size gives a short line.
constexpr std::size_t kQuotedTextLimit = 40;

std::string quoteForMessage(std::string_view text, std::size_t limit = kQuotedTextLimit);

} // namespace engine
