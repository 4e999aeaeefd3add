// A round played in a window (on a private Xvfb display, the bot's finger on the joystick as
// pointer input) and recorded with --record replays headless with --replay: the same frames
// and the same round in the report. Runs the quillrun program itself; skipped without Xvfb.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "master/DeliverySettings.h"
#include "master/MasterPack.h"
#include "platform/os/ExitStatus.h"
#include "render/VirtualDisplay.h"
#include "storage/StorageTestSupport.h"
#include "support/TempDir.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::string output;
};

ProgramRun RunCommand(const std::string& command) {
    ProgramRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The round's own part of a report line: what the flow did around it (the home screen, the
// result sequence, the wall-clock-held ads of a window) is not the round's.
nlohmann::json RoundPart(const std::string& line) {
    nlohmann::json round = nlohmann::json::parse(line);
    for (const char* key : {"stage_before", "stage_after", "coins_spent", "coins_banked", "coin_total", "keys_before",
                            "keys_after", "gauges", "popups", "ads"})
        round.erase(key);
    return round;
}

TEST(WindowReplayTest, ARoundRecordedInAWindowReplaysHeadlessWithTheSameReport) {
    const char* buildDir = std::getenv("QR_BUILD_DIR");
    const fs::path program = fs::absolute(fs::path(buildDir ? buildDir : "build") / "quillrun");
    if (!fs::exists(program)) GTEST_SKIP() << "quillrun not built at " << program;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    render::VirtualDisplay display;
    if (!display.Running()) GTEST_SKIP() << "no virtual display: " << display.Problem();

    testing::TempDir dir;
    const DeliverySettingsRead settings = LoadDeliverySettings(DefaultDeliverySettingsPath());
    ASSERT_TRUE(settings.value) << settings.error;
    const fs::path cdn = dir.Path() / "cdn";
    const MasterPackResult packed =
        PackMasterFolder({fs::path(QR_SOURCE_DIR) / "content/master", cdn, "prd", settings.value->scrambleKey});
    ASSERT_TRUE(packed.error.empty()) << packed.error;

    const std::string at = "'" + program.string() + "' --cdn-dir '" + cdn.string() + "' ";
    const fs::path record = dir.Path() / "round.txt";
    const ProgramRun window = RunCommand(at + "--autoplay --stage 5 --seed 3 --rounds 1 --size 320x568 --record '" +
                                  record.string() + "' --report '" + (dir.Path() / "window.jsonl").string() +
                                  "' --data-dir '" + (dir.Path() / "window").string() + "'");
    ASSERT_EQ(window.status, ExitStatus::Ok) << window.output;
    const ProgramRun headless = RunCommand(at + "--headless --replay '" + record.string() + "' --report '" +
                                    (dir.Path() / "headless.jsonl").string() + "' --data-dir '" +
                                    (dir.Path() / "headless").string() + "'");
    EXPECT_EQ(headless.status, ExitStatus::Ok) << headless.output;
    EXPECT_NE(headless.output.find("plays its record again"), std::string::npos) << headless.output;
    const nlohmann::json recorded = RoundPart(test::ReadFile(dir.Path() / "window.jsonl"));
    EXPECT_EQ(RoundPart(test::ReadFile(dir.Path() / "headless.jsonl")), recorded);
    EXPECT_EQ(recorded["record"], record.string());
}

}  // namespace
}  // namespace quill
