// The advertising side of sinkhole's command line: --ads-fail, and start-up with a bad
// advertising settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "RunSinkhole.h"

namespace {

constexpr const char* kAppKey = "kb01da4cd42d2981d7dc10645b495a1cb";  // the shipped one

std::filesystem::path MakeTempDir(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / name).string() + "-XXXXXX";
    return mkdtemp(pattern.data());
}

}  // namespace

// With --log the local SDK reports its answers; --ads-fail turns every load into a failure.
TEST(AdsOption, AdsFailMakesEveryLoadFail) {
    const std::filesystem::path dir = MakeTempDir("sinkhole-ads");
    const std::string common = "--headless --frames 120 --log --data-dir '" + dir.string() + "'";
    RunResult normal = RunSinkhole(common);
    ASSERT_EQ(normal.exitCode, 0) << normal.err;
    EXPECT_NE(normal.err.find("rewarded video loaded"), std::string::npos) << normal.err;
    EXPECT_EQ(normal.err.find(kAppKey), std::string::npos);

    RunResult failing = RunSinkhole(common + " --ads-fail");
    ASSERT_EQ(failing.exitCode, 0) << failing.err;
    EXPECT_NE(failing.err.find("rewarded video load failed"), std::string::npos) << failing.err;
    EXPECT_EQ(failing.err.find("rewarded video loaded"), std::string::npos);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// A resource root like the shipped one but for a broken Settings/Ads.json: one line naming
// the file and the field, exit code 2, and the key is not repeated back.
TEST(AdsOption, ABadAdvertisingSettingsFileStopsTheGame) {
    const std::filesystem::path shipped = SINKHOLE_RESOURCE_ROOT;
    ASSERT_TRUE(std::filesystem::exists(shipped / "Settings/Ads.json"));
    const std::filesystem::path root = MakeTempDir("sinkhole-ads-root");
    // A copy: links to the shipped folders would lead out of this root and be refused.
    std::filesystem::copy(shipped, root,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::ofstream(root / "Settings/Ads.json")
        << R"({"appId": "a838b38e26f600", "appKey": "kb01da4cd42d2981d7dc10645b495a1c",
              "rewardedVideoPlacementId": "r0e9d4b9f136fe", "bannerPlacementId": "bcdcc19b7aee98"})";

    const std::filesystem::path data = MakeTempDir("sinkhole-ads-data");
    RunResult r = RunSinkhole("--headless --frames 5 --data-dir '" + data.string() + "'",
                              "SINKHOLE_RESOURCES='" + root.string() + "'");
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find((root / "Settings/Ads.json").string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\"appKey\""), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("kb01da4cd42d2981d7dc10645b495a1c"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(r.out.empty());
    std::error_code ec;
    std::filesystem::remove_all(root, ec);  // the links go, not what they point at
    std::filesystem::remove_all(data, ec);
}
