#pragma once
// Utf8: decoding UTF-8 text one code point at a time. Malformed input (stray continuation
// bytes, truncated or overlong sequences, surrogates, values past U+10FFFF) decodes as
// U+FFFD and resumes at the next byte, so bad text never stops a label from drawing.
#include <cstdint>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr uint32_t kReplacement = 0xFFFD;
    // The code point starting at byte `i`; advances `i` past it. Requires i < s.size().
    static uint32_t Next(std::string_view s, size_t& i);
};

}  // namespace engine
