// The quillrun program reads the engine settings that ship as data before it does anything
// else: a physics layer table it cannot read stops it with status 2 and the file's fault.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs quillrun with its resources read from `assets`, stdout and stderr together.
ProgramRun Quillrun(const fs::path& program, const fs::path& assets, const std::string& args) {
    ProgramRun run;
    const std::string command = "QR_ASSETS_DIR='" + assets.string() + "' '" + program.string() + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(QuillrunStart, ALayerTableThatCannotBeReadStopsTheProgramWithItsFault) {
    const char* buildDir = std::getenv("QR_BUILD_DIR");
    const fs::path program = fs::path(buildDir ? buildDir : "build") / "quillrun";
    if (!fs::exists(program)) GTEST_SKIP() << "quillrun not built at " << program;

    struct Case {
        const char* what;
        const char* file;   // content of physics/layers.json; nullptr: no file
        const char* args;
        const char* fault;
    };
    const Case cases[] = {
        {"not JSON", "{ \"layers\": [", "--screenshot {shot} --at 1", "not valid JSON"},
        {"no table at all", nullptr, "--screenshot {shot} --at 1", "physics/layers: no layer table"},
        {"an unknown name in a pair, headless",
         R"({"layers": [{"index": 0, "name": "Default"}], "collide": [["Default", "Walls"]]})",
         "--headless --rounds 1 --data-dir {data}", "physics/layers: \"collide\" names the unknown layer \"Walls\""},
    };
    for (const Case& c : cases) {
        const testing::TempDir dir;
        if (c.file != nullptr) dir.Write("assets/physics/layers.json", c.file);
        fs::create_directories(dir / "assets");
        std::string args = c.args;
        for (const auto& [slot, path] : {std::pair{"{shot}", dir / "shot.png"}, std::pair{"{data}", dir / "data"}})
            if (const size_t at = args.find(slot); at != std::string::npos) args.replace(at, std::string(slot).size(), path.string());
        const ProgramRun run = Quillrun(program, dir / "assets", args);
        EXPECT_EQ(run.status, 2) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.fault), std::string::npos) << c.what << "\n" << run.output;
        EXPECT_FALSE(fs::exists(dir / "shot.png")) << c.what;
    }
}

}  // namespace
}  // namespace quill
