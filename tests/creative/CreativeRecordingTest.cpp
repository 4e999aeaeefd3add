// A short recording of the scene "Creative", off-screen under a private Xvfb, as
// `quillrun --creative --record-video` makes it; ffprobe reads back its length and frame count.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/VelGameManager.h"
#include "app/autoplay/BootlessGame.h"
#include "app/autoplay/RoundBalance.h"
#include "common/GlobalParameter.h"
#include "creative/CreativeScene.h"
#include "platform/core/Random.h"
#include "platform/os/ExitStatus.h"
#include "platform/os/ProgramPath.h"
#include "render/GameView.h"
#include "render/Recorder.h"
#include "support/TempDir.h"
#include "support/PictureDisplay.h"

namespace quill {
namespace {

using quill::testing::TempDir;

// At 30 frames per second this makes 2.5 * 30 = 75 frames, a whole number, so the expected count
// needs no rounding.
constexpr double kClipSeconds = 2.5;

// The creative scene over a boot-less game, held for the recording's world.
render::SceneHolder BuildScene() {
    // A fixed seed, set before anything is built, gives each recording the same random numbers to
    // start from.
    Random::Seed(11);
    auto game = std::make_shared<BootlessGame>(RoundBalance::Tables());
    // The modes are set before BuildCreativeScene runs, so they are in place while the scene is
    // put together.
    game->Manager().IsCreativeMode = true;
    game->Manager().IsDestroyAllDoctorWhenCatch = true;
    CreativeSceneSettings settings;
    settings.steerPlayer = true;
    BuildCreativeScene(settings);
    // The returned holder shares ownership of the game, which would otherwise be destroyed at the
    // end of this function while the scene is still to be recorded.
    return game;
}

// ffprobe's "key=value" lines for the clip's video stream and format.
std::map<std::string, std::string> Probe(const std::string& file) {
    // With -count_frames ffprobe decodes the stream and counts what it gets, instead of trusting
    // the number in the file's header. The option nw=1 drops the section lines, which leaves plain
    // key=value lines to split.
    const std::string command = "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                "stream=nb_read_frames,r_frame_rate,width,height:format=duration -of default=nw=1 '" +
                                file + "'";
    std::map<std::string, std::string> out;
    FILE* pipe = popen(command.c_str(), "r");
    // A probe that cannot start gives an empty map, just as one that prints nothing, so the caller
    // must check for a key before it reads values.
    if (pipe == nullptr) return out;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // The split is at the first equals sign, so a value may contain others. Lines without one
        // are passed over.
        const auto equals = text.find('=');
        if (equals != std::string::npos) out[text.substr(0, equals)] = text.substr(equals + 1);
    }
    pclose(pipe);
    return out;
}

class CreativeRecordingTest : public test::PictureDisplay<::testing::Test> {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so machines without a display or
        // ffprobe report a skip and not a failure.
        if (!DisplayRunning()) GTEST_SKIP() << DisplayProblem();
        if (FindOnPath("ffprobe").empty()) GTEST_SKIP() << "ffprobe is not installed (Debian package ffmpeg)";
    }
};

TEST_F(CreativeRecordingTest, AClipHasEveryFrameOfItsGameTimeAt30Fps) {
    TempDir dir;
    render::RecordSettings run;
    run.videoFile = (dir / "creative.mp4").string();
    run.width = 180;
    run.height = 320;
    run.seconds = kClipSeconds;
    ASSERT_EQ(render::RunRecording(run, BuildScene), ExitStatus::Ok);

    const std::map<std::string, std::string> probe = Probe(run.videoFile);
    ASSERT_TRUE(probe.count("nb_read_frames")) << "ffprobe read nothing from " << run.videoFile;
    EXPECT_EQ(std::stoi(probe.at("nb_read_frames")), static_cast<int>(kClipSeconds * GlobalParameter::Fps));
    EXPECT_EQ(probe.at("r_frame_rate"), "30/1");
    // The tolerance of 0.05 s is one and a half frames at 30 fps; the exact check is the frame
    // count above.
    EXPECT_NEAR(std::stod(probe.at("duration")), kClipSeconds, 0.05);
    EXPECT_EQ(probe.at("width"), "180");
    EXPECT_EQ(probe.at("height"), "320");
}

TEST_F(CreativeRecordingTest, PngFramesAreWrittenOnePerFrame) {
    TempDir dir;
    render::RecordSettings run;
    // The test does not create this folder, so the recording has to.
    run.framesDir = (dir / "frames").string();
    run.width = 90;
    run.height = 160;
    run.seconds = 0.5;
    ASSERT_EQ(render::RunRecording(run, BuildScene), ExitStatus::Ok);
    // Half a second is 0.5 * 30 = 15 frames, numbered from 1, so 00015 is the last file and 00016
    // must not exist.
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "frames" / "frame_00015.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "frames" / "frame_00016.png"));
}

TEST_F(CreativeRecordingTest, ABadOutputPathFails) {
    TempDir dir;
    render::RecordSettings run;
    // The parent folder is missing on purpose: the run must end with Failed and not with Ok and no
    // clip.
    run.videoFile = (dir / "no-such-folder" / "clip.mp4").string();
    run.seconds = 0.5;
    EXPECT_EQ(render::RunRecording(run, BuildScene), ExitStatus::Failed);
}

}  // namespace
}  // namespace quill
