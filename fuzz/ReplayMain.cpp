// fuzz_replay TARGET FOLDER: runs every file of FOLDER through fuzz target TARGET once.
// A crash, a sanitizer report or an unexpected exception fails it (exit code not 0).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "fuzz/FuzzTarget.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET FOLDER\n");
        return 2;
    }
    auto it = fuzz::Targets().find(argv[1]);
    if (it == fuzz::Targets().end()) {
        std::fprintf(stderr, "fuzz_replay: no target %s\n", argv[1]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[2]))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "fuzz_replay: %s holds no inputs\n", argv[2]);
        return 1;
    }
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::fprintf(stderr, "%s\n", file.filename().c_str());
        fuzz::Run(it->second, bytes.str());
    }
    std::printf("%zu inputs of %s replayed\n", files.size(), argv[1]);
    return 0;
}
