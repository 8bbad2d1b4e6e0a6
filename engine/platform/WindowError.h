#pragma once
// WindowError: no window or GL context could be had — no display, no usable video driver,
// or no OpenGL ES 3.0. The message is one line meant for the user; sinkhole prints it and
// exits with code 2.
#include <stdexcept>
#include <string>

namespace engine {

class WindowError : public std::runtime_error {
public:
    explicit WindowError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
