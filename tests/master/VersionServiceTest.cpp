/*
 * Checks what the version service concludes from the app version, the player's record and the
 * version table. Each test sets up a Fixture, changes the model or player after the service is
 * built, and expects the service to see those changes. RefreshAppVersion is the one call here that
 * writes to the player.
 */
#include "master/VersionService.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

// The model points at the player in the same Fixture, so a copied Fixture would still refer to the
// first one's player.
struct Fixture {
    PlainMasterPlayerRecord player;
    VelDataManagerModel model;
    VersionService service{model};
    explicit Fixture(const std::string& appVersion) {
        model.PlayerEntity = &player;
        model.AppVersion = appVersion;
    }
};

TEST(VersionService, ForcesAnUpdateOnlyBelowARealMinimumVersion) {
    // Version parts compare as numbers: 1.9.0 is below 1.10.0 because 9 < 10, though as text it
    // would sort after it. An empty, "null" or non-numeric minimum forces nothing.
    const struct {
        const char* minimum;
        const char* app;
        bool forced;
    } cases[] = {
        {"2.0.0", "1.9.9", true}, {"2.0.0", "2.0.0", false}, {"2.0.0", "2.0.1", false},
        {"", "1.0.0", false},     {"null", "1.0.0", false},  {"1.10.0", "1.9.0", true},
        {"abc", "0.0.1", false},
    };
    for (const auto& c : cases) {
        Fixture f(c.app);
        f.model.VersionEntity.MinVersionAndroid = c.minimum;
        EXPECT_EQ(f.service.IsForceUpdateAppVersion(), c.forced) << c.minimum << " vs " << c.app;
    }
}

TEST(VersionService, DecidesWhetherTheGameArchiveIsNeeded) {
    // Any one reason is enough, but only a higher server number counts: local 5 against server 4
    // needs no update. The last row has every reason at once, and a game archive already marked
    // ready still overrides them.
    const struct {
        const char* name;
        const char* lastApp;
        int localGameVersion;
        int serverGameVersion;
        int everyTimeUpdate;
        bool gameReady;
        bool update;
    } cases[] = {
        {"unchanged", "1.0.0", 3, 3, 0, false, false},
        {"first start", "0.0.0", 0, 3, 0, false, true},
        {"app updated", "0.9.0", 3, 3, 0, false, true},
        {"server newer", "1.0.0", 3, 4, 0, false, true},
        {"local newer", "1.0.0", 5, 4, 0, false, false},
        {"every time", "1.0.0", 3, 3, 1, false, true},
        {"already parsed in this load", "0.0.0", 0, 3, 1, true, false},
    };
    for (const auto& c : cases) {
        Fixture f("1.0.0");
        f.player.oldAppVersion = c.lastApp;
        f.player.gameVersion = c.localGameVersion;
        f.model.VersionEntity.GameVersion = c.serverGameVersion;
        f.model.VersionEntity.EveryTimeUpdate = c.everyTimeUpdate;
        if (c.gameReady) f.model.SetReady(DownloadTypes::Game);
        EXPECT_EQ(f.service.ShouldUpdateGameMaster(), c.update) << c.name;
    }
}

TEST(VersionService, RefreshAppVersionRecordsAnUpdateOnceAndSavesThePlayer) {
    Fixture f("1.1.0");
    f.player.oldAppVersion = "1.0.0";
    f.player.clearCountForReview = 7;
    f.service.RefreshAppVersion();
    EXPECT_EQ(f.player.oldAppVersion, "1.1.0");
    EXPECT_TRUE(f.player.enableReview);
    EXPECT_EQ(f.player.clearCountForReview, 0);
    EXPECT_EQ(f.player.saves, 1);
    EXPECT_FALSE(f.service.IsAppVersionUp());
    // The stored version now equals the app's, so the second call must not save again.
    f.service.RefreshAppVersion();
    EXPECT_EQ(f.player.saves, 1);
}

}  // namespace
}  // namespace quill
