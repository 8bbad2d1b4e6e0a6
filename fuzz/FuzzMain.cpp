// libFuzzer entry: runs the target named by $SINKHOLE_FUZZ_TARGET (see scripts/fuzz).
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTarget.h"

namespace {
fuzz::TargetFunction g_target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("SINKHOLE_FUZZ_TARGET");
    // An unset variable gives end(), just as an unknown name does, so both print the list of
    // targets and exit with status 2.
    auto it = name ? fuzz::Targets().find(name) : fuzz::Targets().end();
    if (it == fuzz::Targets().end()) {
        std::fprintf(stderr, "SINKHOLE_FUZZ_TARGET must name one of:");
        for (const auto& [n, f] : fuzz::Targets()) std::fprintf(stderr, " %s", n.c_str());
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    g_target = it->second;
    // Makes the resource copy now, so that the first input does not pay for it.
    fuzz::ScratchRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Run(g_target, std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
