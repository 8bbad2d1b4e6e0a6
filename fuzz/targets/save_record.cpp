// The save file "MyArchive.txt": parsed as a record, and read by ArchiveManager at start.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/FileSystem.h"
#include "fuzz/FuzzTarget.h"
#include "game/Scripts/Archive/ArchiveManager.h"

FUZZ_TARGET(save_record) {
    std::string problem, mismatch;
    if (auto record = game::ArchiveData::FromJson(input, problem, &mismatch)) {
        // What the game writes, it reads back as the same record.
        std::string again;
        auto reread = game::ArchiveData::FromJson(record->ToJson(), again);
        if (!reread || reread->ToJson() != record->ToJson()) std::abort();
    }
    static const std::string folder = fuzz::ScratchRoot() + "/../save/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::FileSystem::SetPersistentDataPath(folder);
    std::ofstream(folder + "MyArchive.txt", std::ios::binary) << input;
    {
        // Its warnings would flood the fuzzer's log.
        std::fflush(stderr);
        int saved = dup(2), null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        game::ArchiveManager archive;
        dup2(saved, 2);
        close(null);
        close(saved);
    }
    // Nothing the player had is gone: the file is either read as it was or kept aside.
    if (!std::filesystem::exists(folder + "MyArchive.txt")) std::abort();
}
