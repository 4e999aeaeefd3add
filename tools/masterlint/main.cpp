// masterlint: checks the master tables of a folder (and every environment below its env/
// folder) against the rules a playable game needs, with the course templates and skin models
// read from the asset folder. Prints one line per problem and exits with 1 when there is any.
//
//   masterlint --in content/master [--assets DIR]
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ToolOptions.h"
#include "master/lint/MasterLint.h"
#include "platform/assets/AssetRegistry.h"
#include "world/templates/WorldTemplates.h"
#include "platform/os/ExitStatus.h"

namespace {

const char* kUsage =
    "usage: masterlint --in DIR [--assets DIR]\n"
    "  --in DIR      folder of <table>.tsv files; env/<name>/ holds an environment's own tables\n"
    "  --assets DIR  the asset folder with the course templates (default: the repository's assets/)\n";

}  // namespace

int main(int argc, char** argv) {
    const quill::ToolOptions args =
        quill::ParseToolOptions(std::vector<std::string>(argv + 1, argv + argc), {"--in", "--assets"});
    if (args.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.error.empty()) return quill::ToolUsageError("masterlint", args.error, kUsage);
    const std::string in = args.Get("--in");
    const std::string assetsDir = args.Get("--assets");
    if (in.empty()) return quill::ToolUsageError("masterlint", "--in is required", kUsage);
    quill::AssetRegistry registry(assetsDir.empty() ? quill::AssetRegistry::DefaultRoot() : std::filesystem::path(assetsDir));
    quill::WorldTemplates::EnsureRegistered(registry);  // the code-built item templates
    const auto results = quill::LintMasterFolder(in, quill::RegistryLintAssets(registry));
    size_t problems = 0;
    for (const quill::EnvironmentLint& env : results) {
        if (!env.readError.empty()) {
            std::printf("masterlint: [%s] %s\n", env.env.c_str(), env.readError.c_str());
            ++problems;
        }
        for (const quill::LintProblem& problem : env.problems) {
            std::printf("masterlint: [%s] %s\n", env.env.c_str(), problem.Text().c_str());
            ++problems;
        }
    }
    if (problems != 0) {
        std::printf("masterlint: %zu problems\n", problems);
        return quill::ExitStatus::Findings;
    }
    std::printf("masterlint: %s: %zu environments, no problems\n", in.c_str(), results.size());
    return 0;
}
