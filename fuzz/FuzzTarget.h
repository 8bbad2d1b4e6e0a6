#pragma once
// Fuzz targets: each feeds bytes to one loader, the way its file would reach it. A target
// expects the loader either to accept the input or to report an engine::ResourceError;
// anything else that escapes (another exception, a sanitizer report, a hang) is a finding.
//
// Targets register by name. The libFuzzer program (fuzz build, `scripts/fuzz TARGET
// SECONDS`) runs the one named by $SINKHOLE_FUZZ_TARGET; fuzz_replay (every test build)
// runs each file of a target's corpus once, as a regression test.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace fuzz {

using TargetFunction = void (*)(const std::string& input);

std::map<std::string, TargetFunction>& Targets();

struct Registration {
    Registration(const char* name, TargetFunction function) { Targets()[name] = function; }
};

// A private copy of the resource tree, made once per process and set as the resource root,
// so targets can write their input where the loader looks for it. Returns its path.
const std::string& ScratchRoot();
// Writes `text` to `fileUnderRoot` in the scratch root.
void WriteResource(const std::string& fileUnderRoot, const std::string& text);

// Runs `target` on `input`, swallowing the expected ResourceError.
void Run(TargetFunction target, const std::string& input);

}  // namespace fuzz

#define FUZZ_TARGET(name)                                                          \
    static void FuzzTarget_##name(const std::string& input);                       \
    static ::fuzz::Registration fuzzRegistration_##name(#name, FuzzTarget_##name); \
    static void FuzzTarget_##name(const std::string& input)
