/*
 * Checks the download address the model builds for an archive and the flags that record which
 * archives are ready. Each address case fills a fresh model with a player record, base address,
 * app version, fixed clock and LoadNewMasterVersion text, then compares the whole string. The flag
 * test takes one model through setting one flag, setting all and clearing.
 */
#include "master/VelDataManagerModel.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

struct AddressCase {
    const char* env;
    const char* base;
    const char* loadNewMasterVersion;
    const char* appVersion;
    DownloadTypes type;
    const char* expected;
};

TEST(VelDataManagerModel, BuildsDownloadAddressesByEnvironmentVariantAndTimeStamp) {
    // Both the environment and the archive type shape the file name: dev takes version without the
    // 2 but game_new2, while testB drops the 2 from both. The old game file is chosen just when
    // the app is below a readable LoadNewMasterVersion: 1.4.10 against 1.5.0 gives old, 1.5.0
    // against itself gives new, and "", "null" or "v1.x" also give new. An empty environment falls
    // back to prd.
    const AddressCase cases[] = {
        {"prd", "https://cdn/quillrun", "", "1.0.0", DownloadTypes::Version, "https://cdn/quillrun/master/prd/version_2.json.encrypted.zip?t=1700000000"},
        {"prd", "https://cdn/quillrun", "", "1.0.0", DownloadTypes::Game, "https://cdn/quillrun/master/prd/game_new2.json.encrypted.zip?t=1700000000"},
        {"stg", "https://cdn/quillrun", "null", "1.0.0", DownloadTypes::Game, "https://cdn/quillrun/master/stg/game_new2.json.encrypted.zip?t=1700000000"},
        {"dev", "https://cdn/quillrun", "", "1.0.0", DownloadTypes::Version, "https://cdn/quillrun/master/dev/version.json.encrypted.zip?t=1700000000"},
        {"dev", "https://cdn/quillrun", "", "1.0.0", DownloadTypes::Game, "https://cdn/quillrun/master/dev/game_new2.json.encrypted.zip?t=1700000000"},
        {"testB", "https://cdn/quillrun", "", "1.0.0", DownloadTypes::Version, "https://cdn/quillrun/master/testB/version.json.encrypted.zip?t=1700000000"},
        {"testB", "https://cdn/quillrun", "1.5.0", "1.4.10", DownloadTypes::Game, "https://cdn/quillrun/master/testB/game_old.json.encrypted.zip?t=1700000000"},
        {"testB", "https://cdn/quillrun", "1.5.0", "1.5.0", DownloadTypes::Game, "https://cdn/quillrun/master/testB/game_new.json.encrypted.zip?t=1700000000"},
        {"prd", "https://cdn/quillrun", "1.5.0", "1.4.10", DownloadTypes::Game, "https://cdn/quillrun/master/prd/game_old2.json.encrypted.zip?t=1700000000"},
        {"prd", "https://cdn/quillrun", "v1.x", "1.4.10", DownloadTypes::Game, "https://cdn/quillrun/master/prd/game_new2.json.encrypted.zip?t=1700000000"},
        {"Ctrl", "https://cdn/quillrun", "", "1.0.0", DownloadTypes::Version, "https://cdn/quillrun/master/Ctrl/version_2.json.encrypted.zip?t=1700000000"},
        // A base address that already carries a query gets the time stamp after "&".
        {"prd", "https://cdn/q?sig=1", "", "1.0.0", DownloadTypes::Version, "https://cdn/q?sig=1/master/prd/version_2.json.encrypted.zip&t=1700000000"},
        // An environment name never leaves its path segment.
        {"../player?x", "https://cdn/quillrun", "", "1.0.0", DownloadTypes::Version, "https://cdn/quillrun/master/..%2Fplayer%3Fx/version_2.json.encrypted.zip?t=1700000000"},
        {"..", "https://cdn/quillrun", "", "1.0.0", DownloadTypes::Version, "https://cdn/quillrun/master/%2E%2E/version_2.json.encrypted.zip?t=1700000000"},
        {"", "https://cdn/quillrun", "", "1.0.0", DownloadTypes::Version, "https://cdn/quillrun/master/prd/version_2.json.encrypted.zip?t=1700000000"},
    };
    for (const AddressCase& c : cases) {
        PlainMasterPlayerRecord player;
        // The model holds a pointer to this record, so the record is declared first and outlives
        // it.
        player.masterEnv = c.env;
        VelDataManagerModel model;
        model.PlayerEntity = &player;
        model.CloudFrontUrl = c.base;
        model.AppVersion = c.appVersion;
        // A fixed clock makes the t= value in the expected addresses predictable.
        model.Now = [] { return int64_t{1700000000}; };
        model.VersionEntity.LoadNewMasterVersion = c.loadNewMasterVersion;
        EXPECT_EQ(model.GetDownloadURL(c.type), c.expected) << c.env << " " << DownloadTypeName(c.type);
    }
}

TEST(VelDataManagerModel, ReadyFlagsAreBitsOfTheArchiveTypes) {
    VelDataManagerModel model;
    EXPECT_FALSE(model.IsReady(DownloadTypes::Version));
    model.SetReady(DownloadTypes::Game);
    EXPECT_TRUE(model.IsReady(DownloadTypes::Game));
    // Version and BroadCast must stay clear after Game is set; archive types that shared a bit
    // would fail here.
    EXPECT_FALSE(model.IsReady(DownloadTypes::Version));
    EXPECT_FALSE(model.IsReady(DownloadTypes::BroadCast));
    // BroadCast was not set on its own, so only SetAllReady can have turned it on.
    model.SetAllReady();
    EXPECT_TRUE(model.IsReady(DownloadTypes::BroadCast));
    model.InitReady();
    EXPECT_FALSE(model.IsReady(DownloadTypes::Game));
}

}  // namespace
}  // namespace quill
