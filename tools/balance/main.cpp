// balance: the balance check of the master tables' courses — seeded autoplay rounds as escaper
// and as chaser on every course, the rules they must keep, and the table of how they went.
//
//   balance --in content/master                       every course, then the set and its table
//   balance --in content/master --course NAME --out DIR   one course; its tally goes to DIR/NAME.json
//   balance --in content/master --table DIR           the set judged from the tallies in DIR
//   balance sweep | report | compare ...              the balance workbench (Sweep.h)
//
// `make test` runs one --course entry per course (so they spread over the cores) and then --table.
// Prints the problems, one line each, and exits with 1 when there is any.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ToolOptions.h"
#include "common/GameLayers.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/os/ExitStatus.h"
#include "app/autoplay/BalanceCheck.h"
#include "Sweep.h"

namespace {

namespace fs = std::filesystem;

const char* kUsage =
    "usage: balance --in DIR [--env NAME] [--rounds N] [--course NAME --out DIR | --table DIR]\n"
    "  --in DIR       folder of <table>.tsv files (content/master)\n"
    "  --env NAME     the environment whose overlay (DIR/env/NAME/) applies (default prd)\n"
    "  --rounds N     rounds per side and course (default 20)\n"
    "  --course NAME  play only this course (its template name); --out DIR keeps its tally there\n"
    "  --table DIR    play nothing: judge every course from its tally in DIR\n"
    "       balance sweep --in DIR --out RESULTS.jsonl [--rounds N] [--shard i/n] [--param key=v1,v2,...] [--jobs J]\n"
    "       balance report RESULTS.jsonl --out report.html\n"
    "       balance compare A.jsonl B.jsonl --out compare.html\n";

int Report(const std::vector<std::string>& problems) {
    for (const std::string& p : problems) std::printf("balance: %s\n", p.c_str());
    if (problems.empty()) return quill::ExitStatus::Ok;
    std::printf("balance: %zu problems\n", problems.size());
    return quill::ExitStatus::Findings;
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    // Nobody listens to balance rounds: the sound device stays shut, as for a headless game, so
    // no clip is decoded and a machine with a sound card stays quiet.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The rounds run on the game's physics layers, as the game installs them at start.
    if (const quill::Outcome<> layers = quill::GameLayers::Install(quill::AssetRegistry::Main()); !layers.ok()) {
        std::fprintf(stderr, "balance: %s\n", layers.error.c_str());
        return quill::ExitStatus::Failed;
    }
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (!words.empty() && words[0] == "sweep") return RunSweep({words.begin() + 1, words.end()});
    if (!words.empty() && (words[0] == "report" || words[0] == "compare"))
        return RunReportScript(words[0], {words.begin() + 1, words.end()});
    const quill::ToolOptions args = quill::ParseToolOptions(std::vector<std::string>(argv + 1, argv + argc),
                                                            {"--in", "--env", "--rounds", "--course", "--out", "--table"});
    if (args.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.error.empty()) return quill::ToolUsageError("balance", args.error, kUsage);
    if (args.Get("--in").empty()) return quill::ToolUsageError("balance", "--in is required", kUsage);
    if (!args.Get("--course").empty() && !args.Get("--table").empty())
        return quill::ToolUsageError("balance", "--course and --table do not go together", kUsage);
    int rounds = quill::BalanceCheck::kRoundsPerSide;
    if (const std::string n = args.Get("--rounds"); !n.empty()) {
        char* end = nullptr;
        const long value = std::strtol(n.c_str(), &end, 10);
        if (*end != '\0' || value < 1 || value > 1000)
            return quill::ToolUsageError("balance", "--rounds wants a whole number from 1 to 1000", kUsage);
        rounds = static_cast<int>(value);
    }

    std::string error;
    const auto content = quill::GameContent::Read(args.Get("--in"), args.Get("--env"), error);
    if (!content) {
        std::fprintf(stderr, "balance: %s\n", error.c_str());
        return quill::ExitStatus::Failed;
    }
    using quill::BalanceCheck;
    using quill::CourseTally;

    // One course, its tally kept for the table.
    if (const std::string name = args.Get("--course"); !name.empty()) {
        const quill::ParkourStageEntity* course = nullptr;
        for (const quill::ParkourStageEntity& c : content->master.StageList)
            if (c.TemplateName == name) course = &c;
        if (course == nullptr) {
            std::fprintf(stderr, "balance: no course %s in parkour_stage\n", name.c_str());
            return quill::ExitStatus::Failed;
        }
        const fs::path out = args.Get("--out");
        const fs::path file = out.empty() ? fs::path() : out / (name + ".json");
        std::error_code ec;
        if (!out.empty()) {
            fs::create_directories(out, ec);
            fs::remove(file, ec);  // a crashed run leaves no stale tally behind
        }
        const CourseTally tally = BalanceCheck::PlayCourse(*content, *course, rounds);
        std::fputs(BalanceCheck::BalanceTable({tally}).c_str(), stdout);
        if (!file.empty()) {
            std::ofstream(file) << BalanceCheck::ToJson(tally) << '\n';
            if (!fs::exists(file)) {
                std::fprintf(stderr, "balance: %s cannot be written\n", file.c_str());
                return quill::ExitStatus::Failed;
            }
        }
        return Report(BalanceCheck::CourseProblems(tally));
    }

    // Every course: played here, or read from the tallies of the separate runs.
    const fs::path tableDir = args.Get("--table");
    std::vector<CourseTally> tallies;
    std::vector<std::string> problems;
    for (const quill::ParkourStageEntity& course : content->master.StageList) {
        if (tableDir.empty()) {
            tallies.push_back(BalanceCheck::PlayCourse(*content, course, rounds));
            problems = Joined(problems, BalanceCheck::CourseProblems(tallies.back()));
            continue;
        }
        const fs::path file = tableDir / (course.TemplateName + ".json");
        std::ifstream in(file);
        if (!in) {
            problems.push_back(course.TemplateName + ": no tally in " + file.string() + " (its course run has not run, or crashed)");
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        auto tally = BalanceCheck::CourseTallyFromJson(text.str(), error);
        if (!tally) {
            problems.push_back(file.string() + ": " + error);
            continue;
        }
        problems = Joined(problems, BalanceCheck::CourseProblems(*tally));
        tallies.push_back(std::move(*tally));
    }
    std::fputs(BalanceCheck::BalanceTable(tallies).c_str(), stdout);
    return Report(Joined(problems, BalanceCheck::SetProblems(tallies)));
}
