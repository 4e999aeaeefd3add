// The time page's "サーバー時刻と同期" against a real loopback server-time endpoint: the reply is
// encrypted with the shipped key material as the server sends it.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/VelTimeUtil.h"
#include "debug/DebugItems.h"
#include "debug/DebugListView.h"
#include "debug/DebugPresenter.h"
#include "debug/DebugService.h"
#include "debug/Menu.h"
#include "master/MemoryMasterTableStore.h"
#include "master/PlayerMasterRecord.h"
#include "master/ServerTimeReply.h"
#include "master/VelDataManager.h"
#include "platform/core/World.h"
#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "platform/os/AppFolders.h"
#include "platform/ui/Button.h"
#include "storage/SaveFileUtility.h"
#include "support/ScriptedHttpServer.h"
#include "support/TempDir.h"

namespace quill {
namespace {

using testing::ScriptedHttpServer;

// N is both the length asked of the hex parser and the size of the result, so a key or IV of
// another length cannot overrun the array. Without a parsed value the array stays zero-filled.
template <size_t N>
std::array<uint8_t, N> Bytes(const std::string& hex) {
    std::array<uint8_t, N> fixed{};
    const auto bytes = HexTextToBytes(hex, N);
    if (bytes) std::copy(bytes->begin(), bytes->end(), fixed.begin());
    return fixed;
}

// The seconds travel as text: encrypted with AES-256-CBC, then Base64 encoded, then placed in the
// "st" member of the JSON reply.
std::string ServerReply(const std::string& seconds) {
    const AesKey key = Bytes<32>(SaveFileUtility::GetServerTimeKey());
    const AesIv iv = Bytes<16>(SaveFileUtility::GetServerTimeIV());
    const std::string st = Base64Encode(Aes256CbcEncrypt(key, iv, std::vector<uint8_t>(seconds.begin(), seconds.end())));
    return "{\"st\": \"" + st + "\", \"mn\": false}";
}

TEST(DebugTimeSync, TheTimePageSyncLeavesManualModeAndSetsTheClockToTheServersTime) {
    testing::TempDir dataDir;
    AppFolders::SetDataDir(dataDir.Path());
    std::string error;
    ASSERT_TRUE(VelDataManager::CopyDataFile(VelDataManager::PackagedDataFile(), &error)) << error;
    // The device stands 10,000,000 seconds behind the server's 1700000000, so the expected time
    // can only be reached by applying the reply.
    VelTimeUtil::SetDeviceClock([] { return VelTimeUtil::GetDateTime(int64_t{1690000000}); });  // device in UTC, behind
    VelTimeUtil::SetDiffTimeFromServer(0);
    {
        // The inner block ends the world and the server before the shared clock settings are reset
        // below.
        World world;
        MemoryMasterTableStore store;
        PlainMasterPlayerRecord player;
        ScriptedHttpServer server(ScriptedHttpServer::Reply(200, ServerReply("1700000000.7")));
        DeliverySettings settings;
        // Only the server-time address points at the scripted server; the sync under test needs
        // nothing from the CDN address.
        settings.cdnBaseUrl = "http://127.0.0.1:1/quillrun";
        settings.serverTimeUrl = server.Url("/api/fst");
        SceneObject::Create("DataManager")->AddComponent<VelDataManager>(settings, &store, &player);
        // Manual mode is switched on before the page opens, so the green title proves the starting
        // state that the sync has to leave.
        DebugService::SetManualDateTime(true, 3600);
        DebugMenu::DebugPresenter* menu = DebugMenu::BuildDebugMenu();
        world.Step(1.0f / 30);
        ASSERT_TRUE(menu->OpenPage(5));
        world.Step(1.0f / 30);
        DebugMenu::DebugListView* page = menu->GetMenu()->Menus[5]->list.Get();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->ItemAt(0)->TitleColor(), DebugMenu::ColorEnum::Green);
        page->ItemAt(1)->GetButton()->Click();  // サーバー時刻と同期
        // Manual mode ends with the click itself, before any reply has been handled.
        EXPECT_FALSE(DebugService::IsManualDateTime());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The reply arrives while the world is being stepped, so the loop keeps stepping until the
        // clock matches or 20 seconds pass. The target is 1700000000 plus nine hours, 32400
        // seconds; the .7 of the reply is dropped.
        while (VelTimeUtil::GetNow() != 1700032400 && std::chrono::steady_clock::now() < deadline) {
            world.Step(1.0f / 30);
            std::this_thread::yield();
        }
        // One click must cause one request, however many frames the wait took.
        EXPECT_EQ(server.Requests(), 1);
        EXPECT_EQ(VelTimeUtil::GetNow(), 1700032400) << "the server's seconds shown as UTC+9";
    }
    // These settings belong to the process, so leaving them would shift the clock and the data
    // folder of later tests.
    VelTimeUtil::SetDeviceClock({});
    VelTimeUtil::SetDiffTimeFromServer(0);
    VelTimeUtil::SetManualOffset(0);
    AppFolders::SetDataDir({});
}

}  // namespace
}  // namespace quill
