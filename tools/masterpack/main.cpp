// masterpack: packs the editable master tables of a folder into the version and game
// archives of one environment, in the folder layout the delivery network serves.
//
//   masterpack --in content/master --out DIR [--env NAME] [--overlay DIR] [--config FILE]
#include <cstdio>
#include <string>
#include <vector>

#include "app/ToolOptions.h"
#include "master/DeliverySettings.h"
#include "master/MasterPack.h"
#include "platform/os/ExitStatus.h"

namespace {

const char* kUsage =
    "usage: masterpack --in DIR --out DIR [--env NAME] [--overlay DIR] [--config FILE]\n"
    "  --in DIR       folder of <table>.tsv files (see docs/master-format.md)\n"
    "  --out DIR      served folder; archives go to DIR/master/<env>/\n"
    "  --env NAME     master environment (default prd)\n"
    "  --overlay DIR  folder of tables that replace those of --in (an environment's own tables)\n"
    "  --config FILE  delivery settings with the scramble value (default assets/config/delivery.json)\n";

}  // namespace

// Checks the arguments, loads the delivery settings, packs the folder and prints the path of each
// file in the result. Unreadable settings end in Failed, while a pack that does not succeed ends
// in Findings.
int main(int argc, char** argv) {
    const quill::ToolOptions args = quill::ParseToolOptions(
        std::vector<std::string>(argv + 1, argv + argc), {"--in", "--out", "--env", "--overlay", "--config"});
    if (args.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.error.empty()) return quill::ToolUsageError("masterpack", args.error, kUsage);
    quill::MasterPackOptions options;
    options.in = args.Get("--in");
    options.out = args.Get("--out");
    // Set only when given, so that otherwise the default in MasterPackOptions stands.
    if (args.values.count("--env")) options.env = args.Get("--env");
    options.overlay = args.Get("--overlay");
    // Goes by whether the option was given and not by its text, so an empty --config is not
    // replaced by the default path.
    const std::string config = args.values.count("--config") ? args.Get("--config") : quill::DefaultDeliverySettingsPath().string();
    if (options.in.empty() || options.out.empty()) return quill::ToolUsageError("masterpack", "--in and --out are required", kUsage);
    // Loaded before packing because the pack options need its scramble key; without settings
    // nothing is packed.
    const quill::DeliverySettingsRead settings = quill::LoadDeliverySettings(config);
    if (!settings.value) {
        std::fprintf(stderr, "masterpack: %s\n", settings.error.c_str());
        return quill::ExitStatus::Failed;
    }
    options.scrambleKey = settings.value->scrambleKey;
    const quill::MasterPackResult result = quill::PackMasterFolder(options);
    if (!result.ok()) {
        std::fprintf(stderr, "masterpack: %s\n", result.error.c_str());
        return quill::ExitStatus::Findings;
    }
    // Standard output carries one path per line, and the error messages above go to stderr, so a
    // script can read the list directly.
    for (const auto& path : *result.value) std::printf("%s\n", path.string().c_str());
    return 0;
}
