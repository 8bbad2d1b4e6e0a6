/*
 * Sends log lines to the sink if one is set, otherwise to standard error, and drops them while
 * output is off.
 */
#include "engine/core/Debug.h"

#include <cstdio>

namespace engine {
namespace {
std::function<void(std::string_view)>& Sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}
}  // namespace

void Debug::SetSink(std::function<void(std::string_view)> sink) { Sink() = std::move(sink); }

void Debug::Write(std::string_view prefix, std::string_view message) {
    if (!Enabled()) return;
    // The sink gets prefix and message joined, without the newline that standard error gets.
    if (Sink()) {
        std::string line(prefix);
        line += message;
        Sink()(line);
        return;
    }
    // A string_view need not end in a null character, hence the explicit lengths.
    std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(prefix.size()), prefix.data(),
                 static_cast<int>(message.size()), message.data());
}

void Debug::Log(std::string_view m) { Write("", m); }
void Debug::LogWarning(std::string_view m) { Write("warning: ", m); }
void Debug::LogError(std::string_view m) { Write("error: ", m); }

}  // namespace engine
