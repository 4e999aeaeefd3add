// Where recorded frames go: the openers' checks before the first frame, and the PNG folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "render/FrameRecorder.h"
#include "support/TempDir.h"

namespace quill::render {
namespace {

using quill::testing::TempDir;

// Checks what the two openers hand back and what the recorders behind them write. OpenVideo and
// OpenFrameFolder return a RecorderOpen that carries either a recorder or an error text, so a test
// looks at ok() before it dereferences value. Frames then go in through Write, and Finish ends the
// recording before the output is inspected. Frame supplies the input: a packed RGBA picture filled
// with 200, so 8 x 6 pixels take 192 bytes.
Image Frame(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * height * 4, 200);
    return image;
}

TEST(FrameRecorderTest, AVideoThatCannotBeWrittenIsRefusedWithItsReason) {
    TempDir dir;
    // A plain file takes the place of a folder in the second case, so the clip's parent exists but
    // is no directory.
    std::ofstream(dir / "file") << "x";
    struct Case {
        std::string file;
        std::string says;
    };
    const Case cases[] = {
        {(dir / "missing" / "clip.mp4").string(), "no folder"},
        {(dir / "file" / "clip.mp4").string(), "no folder"},
        {dir.Path().string(), "is a folder"},
    };
    for (const Case& c : cases) {
        const RecorderOpen opened = OpenVideo(c.file, 16, 16, 30);
        ASSERT_FALSE(opened.ok()) << c.file;
        EXPECT_NE(opened.error.find(c.says), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find(c.file), std::string::npos) << opened.error;
    }
}

TEST(FrameRecorderTest, WithoutFfmpegOnThePathNoVideoIsStarted) {
    TempDir dir;
    const char* path = std::getenv("PATH");
    const std::string saved = path != nullptr ? path : "";
    // An empty folder as the whole PATH hides an installed ffmpeg. The variable belongs to the
    // process, so it is set back straight after the call, before an assertion can leave the test.
    setenv("PATH", dir.Path().c_str(), 1);
    const RecorderOpen opened = OpenVideo((dir / "clip.mp4").string(), 16, 16, 30);
    setenv("PATH", saved.c_str(), 1);
    ASSERT_FALSE(opened.ok());
    EXPECT_NE(opened.error.find("ffmpeg is not installed"), std::string::npos) << opened.error;
}

TEST(FrameRecorderTest, FramesGoToNumberedPngsInAFolderMadeForThem) {
    TempDir dir;
    const std::filesystem::path folder = dir / "frames" / "take1";
    RecorderOpen opened = OpenFrameFolder(folder.string());
    ASSERT_TRUE(opened.ok()) << opened.error;
    FrameRecorder& recorder = **opened.value;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(recorder.Write(Frame(8, 6)).ok());
    EXPECT_TRUE(recorder.Finish().ok());
    EXPECT_EQ(recorder.Frames(), 3);
    // Numbering starts at 1 with five digits, so three frames end at 00003.
    for (const char* name : {"frame-00001.png", "frame-00002.png", "frame-00003.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(folder / "frame-00004.png"));

    // A path already taken by a plain file cannot become the frame folder.
    std::ofstream(dir / "plain") << "x";
    EXPECT_FALSE(OpenFrameFolder((dir / "plain").string()).ok());
}

TEST(FrameRecorderTest, AVideoOfRawFramesIsWrittenByFfmpeg) {
    TempDir dir;
    const std::string file = (dir / "clip.mp4").string();
    RecorderOpen opened = OpenVideo(file, 16, 16, 30);
    ASSERT_TRUE(opened.ok()) << opened.error;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE((*opened.value)->Write(Frame(16, 16)).ok());
    const Outcome<> finished = (*opened.value)->Finish();
    EXPECT_TRUE(finished.ok()) << finished.error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

}  // namespace
}  // namespace quill::render
