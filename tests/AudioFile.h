#pragma once
// Helpers of the tests that read back what SDL's disk audio driver wrote: an environment
// variable set for a scope, and the file's 16-bit stereo frames.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace test {

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// One magnitude per stereo frame of a raw 16-bit file: the larger of left and right.
inline std::vector<int> ReadAudioFrames(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int> frames(bytes.size() / 4);
    for (size_t i = 0; i < frames.size(); ++i) {
        int16_t l, r;
        std::memcpy(&l, &bytes[4 * i], 2);
        std::memcpy(&r, &bytes[4 * i + 2], 2);
        frames[i] = std::max(std::abs(static_cast<int>(l)), std::abs(static_cast<int>(r)));
    }
    return frames;
}

// The largest magnitude in frames [begin, end) (clipped to the file); 0 when empty.
inline int PeakIn(const std::vector<int>& f, size_t begin, size_t end) {
    end = std::min(end, f.size());
    return begin < end ? *std::max_element(f.begin() + static_cast<std::ptrdiff_t>(begin),
                                           f.begin() + static_cast<std::ptrdiff_t>(end))
                       : 0;
}

}  // namespace test
