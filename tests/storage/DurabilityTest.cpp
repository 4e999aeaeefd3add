// A save interrupted at any moment must leave the database readable and holding the last
// committed player record. A child process saves the player row in a loop and reports each
// value as its save starts and once its save returned; the test kills it with SIGKILL at random
// moments, then opens the database the way a new start does.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <random>

#include "storage/PlayerDataStore.h"
#include "StorageTestSupport.h"

namespace quill {
namespace {

using test::StorageTest;

constexpr int kKills = 50;

// The fields a save of value v writes; they must always be read back together.
void FillRecord(PlayerEntity& player, int32_t value) {
    player.Coin = value;
    player.Key = value % 1000;
    player.PlayerName = "O'Save; " + std::to_string(value);
    player.LastFullScreenAdWatchedAt = int64_t{value} * 7;
}

// The child: saves from `first` upward forever, reporting on the pipe -v when the save of v
// starts and v once it returned.
[[noreturn]] void SaveForever(int reportFd, int32_t first) {
    PlayerDataStore store;
    if (store.InitPlayerDAO() != 0) _exit(3);
    for (int32_t value = first;; ++value) {
        const int32_t starting = -value;
        if (write(reportFd, &starting, sizeof starting) != sizeof starting) _exit(5);
        FillRecord(store.PlayerEntity->Value(), value);
        if (store.SavePlayerEntity() != 0) _exit(4);
        if (write(reportFd, &value, sizeof value) != sizeof value) _exit(5);
    }
}

// Reads one report; false at the end of the pipe.
bool ReadReport(int fd, int32_t& value) {
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&value);
    while (got < sizeof value) {
        const ssize_t n = read(fd, bytes + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

using DurabilityTest = StorageTest;

TEST_F(DurabilityTest, AKilledSaveLeavesTheLastCommittedRecord) {
    test::BootPlayerData();  // the tables exist before the first child starts
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> savesBeforeKill(1, 6);
    std::uniform_int_distribution<int> spinBeforeKill(0, 3000000);

    int32_t committed = 0;  // the value the database is known to hold
    int killsInsideASave = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(fds[1], committed + 1);
        }
        close(fds[1]);

        // Let it finish a few saves, then kill it somewhere inside the next ones.
        int32_t reported = committed;
        int32_t report = 0;
        const int wanted = savesBeforeKill(random);
        for (int saved = 0; saved < wanted;) {
            ASSERT_TRUE(ReadReport(fds[0], report)) << "the saver stopped";
            if (report < 0) continue;
            reported = report;
            ++saved;
        }
        volatile uint64_t spin = 0;
        for (int i = spinBeforeKill(random); i > 0; --i) spin = spin + 1;
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver failed on its own";
        while (ReadReport(fds[0], report)) {
            if (report > 0) reported = report;
        }
        close(fds[0]);
        killsInsideASave += report < 0;  // the last word was a save starting

        // A new start: the record is whole, and it is the last save that committed (the one in
        // flight may have committed just before it could report).
        PlayerDataStore store;
        ASSERT_EQ(store.InitPlayerDAO(), 0) << "kill " << kill << ": " << store.LastError();
        const PlayerEntity& player = store.PlayerEntity->Peek();
        EXPECT_TRUE(player.Coin == reported || player.Coin == reported + 1)
            << "kill " << kill << ": reported " << reported << ", stored " << player.Coin;
        PlayerEntity expected = player;
        FillRecord(expected, player.Coin);
        EXPECT_EQ(player, expected) << "kill " << kill << ": a record mixed from two saves";
        committed = player.Coin;
    }
    // The kills did land inside saves, not only between them.
    RecordProperty("kills_inside_a_save", killsInsideASave);
    EXPECT_GT(killsInsideASave, 0);
}

}  // namespace
}  // namespace quill
