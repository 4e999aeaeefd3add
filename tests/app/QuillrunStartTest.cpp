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

// Runs `program` (a shell command: the program's path, perhaps with an `env` in front) with
// its resources read from `assets`, stdout and stderr together.
ProgramRun Quillrun(const std::string& program, const fs::path& assets, const std::string& args) {
    ProgramRun run;
    const std::string command = "QR_ASSETS_DIR='" + assets.string() + "' " + program + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

ProgramRun Quillrun(const fs::path& program, const fs::path& assets, const std::string& args) {
    return Quillrun("'" + program.string() + "'", assets, args);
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

// A data folder that cannot be had stops the program with status 2 and one line naming the
// folder and the reason; no exception escapes (before, SIGABRT and status 134).
TEST(QuillrunStart, ABadDataFolderStopsTheProgramWithOneLineNamingIt) {
    const char* buildDir = std::getenv("QR_BUILD_DIR");
    const fs::path program = fs::path(buildDir ? buildDir : "build") / "quillrun";
    if (!fs::exists(program)) GTEST_SKIP() << "quillrun not built at " << program;
    const testing::TempDir dir;
    dir.Write("a-file", "not a folder");
    struct Case {
        const char* what;
        std::string env;   // put before the program
        std::string args;
        std::string line;  // the one line on stderr
    };
    const std::string file = (dir / "a-file").string();
    const Case cases[] = {
        {"a file as the data folder", "", "--headless --data-dir '" + file + "'",
         "quillrun: the data folder " + file + " is not a folder\n"},
        {"a folder below a file", "", "--headless --data-dir '" + file + "/data'",
         "quillrun: cannot create the data folder " + file + "/data: Not a directory\n"},
        {"no HOME and no XDG_DATA_HOME", "env -u HOME -u XDG_DATA_HOME", "--headless",
         "quillrun: no data folder: set --data-dir, XDG_DATA_HOME or HOME\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Quillrun(c.env + " '" + program.string() + "'", fs::path(QR_SOURCE_DIR) / "assets", c.args);
        EXPECT_EQ(run.status, 2) << c.what << "\n" << run.output;
        EXPECT_EQ(run.output, c.line) << c.what;
    }
}

// Every bad option value exits 64 the same way: the option named, then the usage.
TEST(QuillrunStart, EveryBadOptionValueExitsWithTheUsage) {
    const char* buildDir = std::getenv("QR_BUILD_DIR");
    const fs::path program = fs::path(buildDir ? buildDir : "build") / "quillrun";
    if (!fs::exists(program)) GTEST_SKIP() << "quillrun not built at " << program;
    const std::pair<const char*, const char*> cases[] = {
        {"--at", "nan"}, {"--at", "inf"}, {"--at", "1e308"}, {"--at", "-1"}, {"--at", "0"},
        {"--size", "0x100"}, {"--size", "100000x100"}, {"--rounds", "0"}, {"--rounds", "99999999999"},
        {"--seed", "-3"}, {"--consent", "maybe"}, {"--side", "both"},
    };
    for (const auto& [option, value] : cases) {
        const std::string args = std::string("--screenshot /dev/null ") + option + " " + value;
        const ProgramRun run = Quillrun("'" + program.string() + "'", fs::path(QR_SOURCE_DIR) / "assets", args);
        EXPECT_EQ(run.status, 64) << option << " " << value << "\n" << run.output;
        EXPECT_EQ(run.output.rfind(std::string("quillrun: bad value '") + value + "' for option '" + option + "'\nusage:", 0), 0u)
            << option << " " << value << "\n" << run.output;
    }
}

}  // namespace
}  // namespace quill
