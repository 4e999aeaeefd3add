/*
 * Plays a balance sweep in several processes and hands the report commands to a Python script.
 * RunSweep builds the plan of rounds and keeps its shard's; as leader it starts this same program
 * again with --worker added, and each worker rebuilds the plan and plays its share into a part
 * file of its own. The leader waits for them all, then merges the parts into the results. Rounds
 * are known by their key, so a repeated run skips what the results already hold. Shares are picked
 * by position, so leader and workers must arrive at the same plan.
 */
#include "Sweep.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/ToolOptions.h"
#include "app/autoplay/BalanceSweep.h"
#include "platform/os/ExitStatus.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// RunSweep also accepts --worker, which is not listed here: SpawnWorker adds it.
const char* kSweepUsage =
    "usage: balance sweep --in DIR --out RESULTS.jsonl [--rounds N] [--shard i/n] [--param key=v1,v2,...]\n"
    "                     [--jobs J] [--env NAME]\n"
    "  --rounds N     seeds 1..N per stage and side (default 20)\n"
    "  --shard i/n    play only shard i of n (1 <= i <= n): round k of the sweep when k mod n = i-1\n"
    "  --param ...    a grid of overrides (repeatable): chase_speed / escape_speed scale the NPC\n"
    "                 records' move speed, a parameter-table keyword sets its number\n"
    "  --jobs J       worker processes (default: the machine's cores)\n";

// The item at position k belongs to the split when k % count == index, so the default 0 of 1 takes
// everything.
struct Split {
    int index = 0;  // 0-based
    int count = 1;
};

// "i/n" with 1 <= i <= n; `base` 1 for --shard (1-based), 0 for the workers.
bool ParseSplit(const std::string& text, int base, Split& split) {
    int i = 0, n = 0;
    char tail = 0;
    // The %c catches trailing text: "2/4x" converts three fields and is refused. With base 1,
    // "4/4" passes and becomes index 3; with base 0 it is out of range.
    if (std::sscanf(text.c_str(), "%d/%d%c", &i, &n, &tail) != 2 || n < 1 || i < base || i >= n + base) return false;
    split = {i - base, n};
    return true;
}

// --param may come several times; ToolOptions keeps one value per name.
std::vector<std::string> TakeParams(std::vector<std::string>& args) {
    std::vector<std::string> params, rest;
    for (size_t i = 0; i < args.size(); ++i) {
        // A --param without a value after it stays among the other arguments and is left for
        // ParseToolOptions.
        if (args[i] == "--param" && i + 1 < args.size()) params.push_back(args[++i]);
        else rest.push_back(args[i]);
    }
    args = rest;
    return params;
}

// The part lies beside the results, as in r.jsonl.part0. MergeLeftoverParts finds parts by this
// name, so the two must change together.
fs::path PartFile(const fs::path& out, int worker) { return out.string() + ".part" + std::to_string(worker); }

// Appends the whole lines of a worker's part file that the results do not hold yet to the
// results, and removes the part.
void MergePart(const fs::path& part, const fs::path& out) {
    std::ifstream in(part);
    // A worker that ended before opening its part leaves none, and there is nothing to merge.
    if (!in) return;
    std::set<std::string> done = quill::BalanceSweep::KeysIn(out);
    std::ofstream to(out, std::ios::app);
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions off, a line that was cut short parses to a discarded value, which is no
        // object and so is skipped.
        const nlohmann::json round = nlohmann::json::parse(line, nullptr, false);
        if (!round.is_object() || !round.contains("key") || !round["key"].is_string()) continue;
        // The insert fails for a key already in the results or earlier in this part, so merging
        // the same lines twice adds nothing.
        if (done.insert(round["key"].get<std::string>()).second) to << line << '\n';
    }
    to.close();
    in.close();
    std::error_code ec;
    fs::remove(part, ec);
}

// Goes by name prefix and not by worker number, because the earlier run may have had a different
// --jobs. A folder that cannot be read yields no entries.
void MergeLeftoverParts(const fs::path& out) {
    const fs::path dir = out.has_parent_path() ? out.parent_path() : fs::path(".");
    const std::string prefix = out.filename().string() + ".part";
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) MergePart(entry.path(), out);
}

// Plays the rounds of `mine` that neither the results nor the worker's part file hold,
// appending each line to the part as it comes.
int PlayRounds(const quill::GameContent& content, const std::vector<quill::SweepRound>& mine, const fs::path& results,
               const fs::path& file) {
    std::set<std::string> done = quill::BalanceSweep::KeysIn(results);
    done.merge(quill::BalanceSweep::KeysIn(file));
    std::ofstream to(file, std::ios::app);
    if (!to) {
        std::fprintf(stderr, "balance: %s cannot be written\n", file.c_str());
        return quill::ExitStatus::Failed;
    }
    for (const quill::SweepRound& round : mine) {
        if (done.count(round.Key()) != 0) continue;
        to << quill::BalanceSweep::PlayLine(content, round) << '\n';
        // Flushed after every round, so a worker that is killed loses no more than the round it
        // was playing.
        to.flush();
    }
    return quill::ExitStatus::Ok;
}

pid_t SpawnWorker(const std::vector<std::string>& args, int worker, int workers) {
    // The first word stands in for the program name and the second makes main call RunSweep again
    // in the new process.
    std::vector<std::string> line{"balance", "sweep"};
    line.insert(line.end(), args.begin(), args.end());
    line.insert(line.end(), {"--worker", std::to_string(worker) + "/" + std::to_string(workers)});
    std::vector<char*> argv;
    // The pointers lead into the strings of `line`, so they are taken only once it is complete; a
    // later insert could move the strings.
    for (std::string& word : line) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

}  // namespace

int RunSweep(const std::vector<std::string>& given) {
    // Only the copy loses its --param words. SpawnWorker gets `given` whole, since the workers
    // need the same grid to build the same plan.
    std::vector<std::string> args = given;
    const std::vector<std::string> params = TakeParams(args);
    const quill::ToolOptions options =
        quill::ParseToolOptions(args, {"--in", "--env", "--out", "--rounds", "--shard", "--jobs", "--worker"});
    if (options.help) {
        std::fputs(kSweepUsage, stdout);
        return quill::ExitStatus::Ok;
    }
    if (!options.error.empty()) return quill::ToolUsageError("balance sweep", options.error, kSweepUsage);
    if (options.Get("--in").empty() || options.Get("--out").empty())
        return quill::ToolUsageError("balance sweep", "--in and --out are required", kSweepUsage);
    int rounds = 20;
    if (const std::string n = options.Get("--rounds"); !n.empty()) {
        rounds = std::atoi(n.c_str());
        // Turning the number back into text refuses what atoi lets through: "20x" reads as 20, but
        // "20" is not "20x".
        if (rounds < 1 || rounds > 1000 || std::to_string(rounds) != n)
            return quill::ToolUsageError("balance sweep", "--rounds wants a whole number from 1 to 1000", kSweepUsage);
    }
    Split shard, worker;
    if (!options.Get("--shard").empty() && !ParseSplit(options.Get("--shard"), 1, shard))
        return quill::ToolUsageError("balance sweep", "--shard wants i/n with 1 <= i <= n", kSweepUsage);
    const bool isWorker = !options.Get("--worker").empty();
    if (isWorker && !ParseSplit(options.Get("--worker"), 0, worker))
        return quill::ToolUsageError("balance sweep", "--worker wants k/J with 0 <= k < J", kSweepUsage);
    // hardware_concurrency may return 0 when the number is unknown; at least one worker is used.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (const std::string j = options.Get("--jobs"); !j.empty()) {
        jobs = std::atoi(j.c_str());
        if (jobs < 1 || jobs > 512 || std::to_string(jobs) != j)
            return quill::ToolUsageError("balance sweep", "--jobs wants a whole number from 1 to 512", kSweepUsage);
    }

    std::string error;
    const auto content = quill::GameContent::Read(options.Get("--in"), options.Get("--env"), error);
    if (!content) {
        std::fprintf(stderr, "balance: %s\n", error.c_str());
        return quill::ExitStatus::Failed;
    }
    const quill::Outcome<quill::ParamGrid> grid = quill::BalanceSweep::ParseGrid(*content, params);
    if (!grid.ok()) return quill::ToolUsageError("balance sweep", grid.error, kSweepUsage);

    // This shard's rounds, then this worker's share of them.
    const fs::path out = options.Get("--out");
    std::vector<quill::SweepRound> mine;
    const std::vector<quill::SweepRound> plan = quill::BalanceSweep::Plan(*content, rounds, *grid.value);
    // Shard 2/3 has index 1 and takes positions 1, 4, 7, 10 of the plan. Of these, worker 0 of 2
    // plays 1 and 7, and worker 1 plays 4 and 10.
    for (size_t k = 0; k < plan.size(); ++k)
        if (static_cast<int>(k % shard.count) == shard.index) mine.push_back(plan[k]);
    // A worker only reads the results and writes its part; the leader alone appends to the
    // results.
    if (isWorker) {
        std::vector<quill::SweepRound> share;
        for (size_t k = 0; k < mine.size(); ++k)
            if (static_cast<int>(k % worker.count) == worker.index) share.push_back(mine[k]);
        return PlayRounds(*content, share, out, PartFile(out, worker.index));
    }

    // The leader: what a cut-off run left, what is done, then the workers.
    std::error_code ec;
    // The error code only prevents an exception. A folder that could not be made shows up below,
    // when the results fail to open.
    if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
    MergeLeftoverParts(out);
    // Append mode creates a missing file and leaves the contents of an existing one.
    if (!std::ofstream(out, std::ios::app)) {
        std::fprintf(stderr, "balance: %s cannot be written\n", out.c_str());
        return quill::ExitStatus::Failed;
    }
    // Read after the leftovers are merged, so rounds saved from a cut-off run count as done.
    const std::set<std::string> done = quill::BalanceSweep::KeysIn(out);
    size_t todo = 0;
    for (const quill::SweepRound& round : mine) todo += done.count(round.Key()) == 0 ? 1 : 0;
    std::printf("balance: %zu rounds in shard %d/%d, %zu already in %s, %zu to play in %d processes\n", mine.size(),
                shard.index + 1, shard.count, mine.size() - todo, out.c_str(), todo, jobs);
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> workers;
    // With nothing to play no worker starts, and the steps below simply find no round missing.
    for (int k = 0; k < jobs && todo > 0; ++k) {
        const pid_t pid = SpawnWorker(given, k, jobs);
        if (pid < 0) {
            std::fprintf(stderr, "balance: worker %d cannot be started\n", k);
            return quill::ExitStatus::Failed;
        }
        workers.push_back(pid);
    }
    int failed = 0;
    for (const pid_t pid : workers) {
        int status = 0;
        // A worker ended by a signal counts as failed, just like one with a nonzero exit status.
        if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    // Parts of failed workers are merged too, which keeps the rounds they finished. All workers
    // have ended by now, so no part is still growing.
    for (int k = 0; k < static_cast<int>(workers.size()); ++k) MergePart(PartFile(out, k), out);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The results are read again to learn what was really played: with 40 to play and 3 missing,
    // 37 were.
    const std::set<std::string> now = quill::BalanceSweep::KeysIn(out);
    size_t missing = 0;
    for (const quill::SweepRound& round : mine) missing += now.count(round.Key()) == 0 ? 1 : 0;
    std::printf("balance: played %zu rounds in %.1f s of wall time; %zu of the shard's rounds missing\n",
                todo - std::min(todo, missing), seconds, missing);
    if (failed > 0 || missing > 0) {
        std::fprintf(stderr, "balance: %d workers failed; run the same command again to play the missing rounds\n", failed);
        return quill::ExitStatus::Failed;
    }
    return quill::ExitStatus::Ok;
}

int RunReportScript(const std::string& command, const std::vector<std::string>& args) {
    std::vector<std::string> line{QR_PYTHON, QR_REPORT_SCRIPT, command};
    line.insert(line.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : line) argv.push_back(word.data());
    argv.push_back(nullptr);
    // On success execv does not return: the script takes over this process and its exit status
    // becomes the command's. The lines below run only when it could not be started.
    execv(QR_PYTHON, argv.data());
    std::fprintf(stderr, "balance: %s cannot be run (install python3-matplotlib: tools/deps/install.sh)\n", QR_PYTHON);
    return quill::ExitStatus::Failed;
}
