// masterpack: packs the editable master tables of a folder into the version and game
// archives of one environment, in the folder layout the delivery network serves.
//
//   masterpack --in content/master --out DIR [--env NAME] [--config FILE]
#include <cstdio>
#include <string>
#include <vector>

#include "master/DeliverySettings.h"
#include "master/MasterPack.h"

namespace {

const char* kUsage =
    "usage: masterpack --in DIR --out DIR [--env NAME] [--config FILE]\n"
    "  --in DIR       folder of <table>.tsv files (see docs/master-format.md)\n"
    "  --out DIR      served folder; archives go to DIR/master/<env>/\n"
    "  --env NAME     master environment (default prd)\n"
    "  --config FILE  delivery settings with the scramble value (default assets/config/delivery.json)\n";

int Usage(const std::string& error) {
    std::fprintf(stderr, "masterpack: %s\n%s", error.c_str(), kUsage);
    return 64;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    quill::MasterPackOptions options;
    std::string config = quill::DefaultDeliverySettingsPath().string();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= args.size()) return Usage("missing value after " + arg);
        const std::string& value = args[++i];
        if (arg == "--in") {
            options.in = value;
        } else if (arg == "--out") {
            options.out = value;
        } else if (arg == "--env") {
            options.env = value;
        } else if (arg == "--config") {
            config = value;
        } else {
            return Usage("unknown option " + arg);
        }
    }
    if (options.in.empty() || options.out.empty()) return Usage("--in and --out are required");
    const quill::DeliverySettingsRead settings = quill::LoadDeliverySettings(config);
    if (!settings.settings) {
        std::fprintf(stderr, "masterpack: %s\n", settings.error.c_str());
        return 1;
    }
    options.scrambleKey = settings.settings->scrambleKey;
    const quill::MasterPackResult result = quill::PackMasterFolder(options);
    if (!result.ok()) {
        std::fprintf(stderr, "masterpack: %s\n", result.error.c_str());
        return 1;
    }
    for (const auto& path : result.written) std::printf("%s\n", path.string().c_str());
    return 0;
}
