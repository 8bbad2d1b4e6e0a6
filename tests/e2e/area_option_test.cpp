// sinkhole --area N: the developer's way into an area.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "RunSinkhole.h"

// Runs the built binary and judges it by exit code and text: an area number the town lacks, even
// one too big for 32 bits, ends in code 2 with a message and no standard output, while area 3
// starts normally and prints a summary.
TEST(AreaOption, AnAreaTheTownDoesNotHaveIsAnErrorWithCodeTwo) {
    for (const char* args :
         {"--headless --frames 5 --area 4", "--headless --frames 5 --area 99999999999",
          "--headless --autoplay --area 7"}) {
        RunResult r = RunSinkhole(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.err.find("--area: the town has no area"), std::string::npos)
            << args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << args;
    }
    // The option stands last, so no argument follows that could be taken as its value.
    RunResult r = RunSinkhole("--headless --frames 5 --area");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--area needs a value"), std::string::npos) << r.err;
}

TEST(AreaOption, AnAreaOfTheTownRunsAsTheGameDoes) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "sinkhole-area-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(pattern.data());
    RunResult r =
        RunSinkhole("--headless --frames 30 --area 3 --summary --data-dir '" + dir.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["state"], "StartState");  // nobody tapped start
    // With an error code, a failed removal cannot throw and fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
