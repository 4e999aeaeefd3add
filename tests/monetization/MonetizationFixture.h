#pragma once
// A world with fast SDK stand-ins, a real player database in a fresh data folder, a device
// clock the test sets, balancing values by name, and the audio volumes the ad service sets.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/VelTimeUtil.h"
#include "master/ParameterService.h"
#include "platform/core/World.h"
#include "platform/sdk/EventLogFile.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SdkSettings.h"
#include "storage/StorageTestSupport.h"

namespace quill::test {

class MonetizationTest : public StorageTest {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;
    static constexpr int64_t kStart = 1767000000;   // the device clock at the start of a test

    // Quick SDKs: start-up 0.1 s, loads 0.5 s, ads of 1 s closed by their button.
    static SdkSettings FastSettings() {
        SdkSettings settings;
        settings.ads.initializeSeconds = 0.1;
        for (AdUnitSettings* unit : {&settings.ads.interstitial, &settings.ads.rewarded, &settings.ads.banner,
                                     &settings.ads.rectangle}) {
            unit->loadSeconds = 0.5;
            unit->durationSeconds = 1.0;
        }
        settings.analytics.remoteConfigSeconds = 0.2;
        settings.appAnalytics.checkSeconds = 0.1;
        return settings;
    }

    void SetUp() override {
        StorageTest::SetUp();
        SdkSettings::Use(settings);
        VelTimeUtil::SetDeviceClock([this] { return VelTimeUtil::GetDateTime(now); });
        players = BootPlayerData();
    }
    void TearDown() override {
        VelTimeUtil::SetDeviceClock({});
        SdkSettings::Reset();
        StorageTest::TearDown();
    }

    // Sets the balancing values (the rest read 0).
    void Params(const std::map<std::string, float>& values) {
        std::vector<ParameterEntity> list;
        int id = 1;
        for (const auto& [key, number] : values) {
            ParameterEntity p;
            p.Id = id++;
            p.Keyword = key;
            p.Number = number;
            list.push_back(p);
        }
        param.CacheMasterData(list);
    }
    PlayerEntity& Player() { return players.PlayerEntity->Value(); }

    void Frames(int n) { world.RunFrames(n, kFrame); }
    void Seconds(double s) { world.RunFor(s, kFrame); }

    // The design event ids written so far.
    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> ids;
        for (const auto& line : EventLogFile::ReadLines(folder_ / GameAnalyticsSdk::kEventFileName))
            if (line.value("kind", "") == "design") ids.push_back(line.value("id", ""));
        return ids;
    }

    SdkSettings settings = FastSettings();
    World world;
    int64_t now = kStart;
    PlayerDataStore players;
    ParameterService param;
    std::vector<std::pair<float, float>> volumes;  // (music, effects) after each change
    float bgm = 1, se = 1;
};

}  // namespace quill::test
