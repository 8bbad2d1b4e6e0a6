#pragma once
// The one error type of the system's boundary: a resource or data file that is missing or
// malformed. The message names the file and what is wrong, on one line (line breaks in the
// problem become spaces); sinkhole prints it and exits 2.
#include <stdexcept>
#include <string>

namespace engine {

class ResourceError : public std::runtime_error {
public:
    ResourceError(const std::string& file, const std::string& problem)
        : std::runtime_error(OneLine(file + ": " + problem)), file_(file) {}
    const std::string& file() const { return file_; }

private:
    static std::string OneLine(std::string text) {
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        return text;
    }
    std::string file_;
};

}  // namespace engine
