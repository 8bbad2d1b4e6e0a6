// The settings file "MySettings.txt": parsed as a record, and read by SettingsManager at start.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/FileSystem.h"
#include "fuzz/FuzzTarget.h"
#include "game/Scripts/Archive/SettingsManager.h"

FUZZ_TARGET(settings) {
    std::string problem;
    if (auto record = game::SettingsData::FromJson(input, problem)) {
        // What the game writes, it reads back as the same switches.
        std::string again;
        auto reread = game::SettingsData::FromJson(record->ToJson(), again);
        if (!reread || !(*reread == *record)) std::abort();
    }
    static const std::string folder = fuzz::ScratchRoot() + "/../settings/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::FileSystem::SetPersistentDataPath(folder);
    std::ofstream(folder + "MySettings.txt", std::ios::binary) << input;
    {
        // Its warnings would flood the fuzzer's log.
        std::fflush(stderr);
        int saved = dup(2), null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        game::SettingsManager settings;
        dup2(saved, 2);
        close(null);
        close(saved);
    }
    // The player's file is either read as it was or kept aside, never lost.
    if (!std::filesystem::exists(folder + "MySettings.txt") &&
        !std::filesystem::exists(folder + "MySettings.txt.corrupt"))
        std::abort();
}
