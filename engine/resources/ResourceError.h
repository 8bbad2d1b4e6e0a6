#pragma once
// The one error type of the system's boundary: a resource or data file that is missing or
// malformed. The message names the file and what is wrong; sinkhole prints it and exits 2.
#include <stdexcept>
#include <string>

namespace engine {

class ResourceError : public std::runtime_error {
public:
    ResourceError(const std::string& file, const std::string& problem)
        : std::runtime_error(file + ": " + problem), file_(file) {}
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

}  // namespace engine
