/*
 * Keeps the table of named targets, gives the process its own resource tree and runs one target on
 * one input. Run makes sure the tree exists before the target starts, and WriteResource puts files
 * into that same tree, where the engine's loaders look.
 */
#include "fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

namespace fuzz {

std::map<std::string, TargetFunction>& Targets() {
    // Built on first use, so registrations made during static initialization in other source files
    // find a ready map whatever their order.
    static std::map<std::string, TargetFunction> targets;
    return targets;
}

const std::string& ScratchRoot() {
    static const std::string root = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sinkhole-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::filesystem::path dir = std::filesystem::path(pattern) / "Resources";
        std::filesystem::copy(engine::Resources::Root(), dir,
                              std::filesystem::copy_options::recursive);
        // Static because an atexit handler cannot capture, and constructed before the handler is
        // registered, so it is destroyed only after the handler has run.
        static const std::string toRemove = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(toRemove, ec);
        });
        engine::Resources::SetRoot(dir.string());
        engine::Debug::SetEnabled(false);
        return dir.string();
    }();
    return root;
}

void WriteResource(const std::string& fileUnderRoot, const std::string& text) {
    std::filesystem::path file = std::filesystem::path(ScratchRoot()) / fileUnderRoot;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

void Run(TargetFunction target, const std::string& input) {
    ScratchRoot();
    try {
        target(input);
    } catch (const engine::ResourceError& e) {
        // the loader's one way to refuse an input
        static const bool verbose = std::getenv("SINKHOLE_FUZZ_VERBOSE") != nullptr;
        if (verbose) std::fprintf(stderr, "  refused: %s\n", e.what());
    }
}

}  // namespace fuzz
