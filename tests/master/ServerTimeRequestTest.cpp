// The game clock's server-time request as the game makes it: the data manager carries it to the
// configured server-time address with its own HTTP client, frame by frame, and the reply is
// read with the shipped key material.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "master/ServerTimeReply.h"
#include "common/VelTimeUtil.h"
#include "master/ServerTimeSync.h"
#include "master/MemoryMasterTableStore.h"
#include "master/PlayerMasterRecord.h"
#include "master/VelDataManager.h"
#include "platform/core/World.h"
#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "platform/os/AppFolders.h"
#include "storage/SaveFileUtility.h"
#include "support/ScriptedHttpServer.h"
#include "support/TempDir.h"

namespace quill {
namespace {

using testing::ScriptedHttpServer;

template <size_t N>
std::array<uint8_t, N> Bytes(const std::string& hex) {
    std::array<uint8_t, N> fixed{};
    const auto bytes = HexTextToBytes(hex, N);
    EXPECT_TRUE(bytes.has_value()) << "the shipped key material is not hexadecimal";
    if (bytes) std::copy(bytes->begin(), bytes->end(), fixed.begin());
    return fixed;
}

// A reply body as the server sends it, encrypted with the shipped server-time key and IV.
std::string ServerReply(const std::string& seconds, bool maintenance) {
    const AesKey key = Bytes<32>(SaveFileUtility::GetServerTimeKey());
    const AesIv iv = Bytes<16>(SaveFileUtility::GetServerTimeIV());
    const std::string st = Base64Encode(Aes256CbcEncrypt(key, iv, std::vector<uint8_t>(seconds.begin(), seconds.end())));
    return "{\"st\": \"" + st + "\", \"mn\": " + (maintenance ? "true" : "false") + "}";
}

class ServerTimeRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppFolders::SetDataDir(dataDir.Path());
        std::string error;
        ASSERT_TRUE(VelDataManager::CopyDataFile(VelDataManager::PackagedDataFile(), &error)) << error;
        VelTimeUtil::SetDiffTimeFromServer(0);
        VelTimeUtil::SetDeviceClock([] { return VelTimeUtil::GetDateTime(1700000000.0); });
    }
    void TearDown() override {
        VelTimeUtil::SetDeviceClock({});
        VelTimeUtil::SetDiffTimeFromServer(0);
        AppFolders::SetDataDir({});
    }

    // A data manager on a scene object of `world`, asking `serverTimeUrl` for the time.
    VelDataManager* Manager(const std::string& serverTimeUrl, double timeOutSeconds = 5) {
        DeliverySettings settings;
        settings.cdnBaseUrl = "http://127.0.0.1:1/quillrun";
        settings.serverTimeUrl = serverTimeUrl;
        settings.timeOutSeconds = timeOutSeconds;
        return SceneObject::Create("DataManager")->AddComponent<VelDataManager>(settings, &store, &player);
    }

    // Steps the frames until a callback came (bounded, so a hang fails instead of stalling).
    static int RunUntil(World& world, const std::function<bool()>& ended) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int frames = 0;
        while (!ended() && std::chrono::steady_clock::now() < deadline) {
            world.Step(1.0f / 30.0f);
            ++frames;
            std::this_thread::yield();
        }
        return frames;
    }

    testing::TempDir dataDir;
    MemoryMasterTableStore store;
    PlainMasterPlayerRecord player;
};

TEST_F(ServerTimeRequestTest, TheRequestGoesToTheConfiguredAddressAndEndsOnceInALaterFrame) {
    struct Case {
        const char* name;
        std::string reply;  // raw HTTP reply; empty: a server that never answers
        bool succeeds;
        bool maintenance = false;
    };
    const Case cases[] = {
        {"good reply", ScriptedHttpServer::Reply(200, ServerReply("1700000000.7", false)), true},
        {"maintenance", ScriptedHttpServer::Reply(200, ServerReply("1700000000", true)), true, true},
        {"server error", ScriptedHttpServer::Reply(500, ServerReply("1700000000", false)), false},
        {"garbled reply", ScriptedHttpServer::Reply(200, "{\"st\": \"AAAA\"}"), false},
        {"cut short", ScriptedHttpServer::CutShort("{\"st\"", 400), false},
        {"no answer within the time-out", "", false},
    };
    for (const Case& c : cases) {
        VelTimeUtil::SetDiffTimeFromServer(5);
        World world;
        ScriptedHttpServer server(c.reply, c.reply.empty() ? ScriptedHttpServer::Mode::NeverAnswer
                                                           : ScriptedHttpServer::Mode::Reply);
        Manager(server.Url("/api/fst"), 0.3);
        std::vector<std::optional<bool>> ends;  // the maintenance flag of a success, nothing for a failure
        ServerTimeSync::GetServerTimeAsync([&](bool flag) { ends.emplace_back(flag); },
                                        [&] { ends.emplace_back(std::nullopt); });
        EXPECT_TRUE(ends.empty()) << c.name << ": a request never ends in the frame that starts it";
        const int frames = RunUntil(world, [&] { return !ends.empty(); });
        for (int i = 0; i < 3; ++i) world.Step(1.0f / 30.0f);  // nothing more arrives
        EXPECT_GE(frames, 2) << c.name;
        EXPECT_EQ(server.Requests(), 1) << c.name;
        ASSERT_EQ(ends.size(), 1u) << c.name;
        EXPECT_EQ(ends[0].has_value(), c.succeeds) << c.name;
        if (c.succeeds) {
            EXPECT_EQ(ends[0], c.maintenance) << c.name;
            EXPECT_EQ(VelTimeUtil::GetNow(), 1700032400) << c.name;
        } else {
            EXPECT_EQ(VelTimeUtil::DiffTimeFromServer(), 5) << c.name;
        }
    }
}

TEST_F(ServerTimeRequestTest, WithoutTheDataManagerTheRequestFailsAtOnce) {
    ScriptedHttpServer server(ScriptedHttpServer::Reply(200, ServerReply("1700000000", false)));
    {
        World world;
        VelDataManager* manager = Manager(server.Url("/api/fst"));
        world.Destroy(manager->Owner());
        world.Step(1.0f / 30.0f);
    }
    int failures = 0;
    ServerTimeSync::GetServerTimeAsync(nullptr, [&] { ++failures; });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(server.Requests(), 0);
}

}  // namespace
}  // namespace quill
