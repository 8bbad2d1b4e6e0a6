#pragma once
// The debug log the game writes to. Off switches all output (the game turns it off at
// start). A sink, when set, receives every line that is written (tests capture with it).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static bool Enabled() { return enabled_ || forced_; }
    static void SetEnabled(bool enabled) { enabled_ = enabled; }
    // --log: output stays on whatever SetEnabled says.
    static void SetForced(bool forced) { forced_ = forced; }
    // nullptr restores the default (standard error).
    static void SetSink(std::function<void(std::string_view)> sink);

private:
    static void Write(std::string_view prefix, std::string_view message);
    static inline bool enabled_ = true;
    static inline bool forced_ = false;
};

}  // namespace engine
