/*
 * Walks the arguments in pairs and stops at the first error or request for help.
 */
#include "app/ToolOptions.h"
#include "platform/os/ExitStatus.h"

#include <algorithm>
#include <cstdio>

namespace quill {

ToolOptions ParseToolOptions(const std::vector<std::string>& args, const std::vector<std::string>& known) {
    ToolOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Tested before the known names, so tools need not list it.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return options;
        }
        if (std::find(known.begin(), known.end(), arg) == known.end()) {
            options.error = "unknown option " + arg;
            return options;
        }
        if (i + 1 >= args.size()) {
            options.error = "missing value after " + arg;
            return options;
        }
        // Steps over the value, which is taken as it stands even if it begins with "--". A
        // repeated option keeps its last value.
        options.values[arg] = args[++i];
    }
    return options;
}

int ToolUsageError(const char* tool, const std::string& error, const char* usage) {
    std::fprintf(stderr, "%s: %s\n%s", tool, error.c_str(), usage);
    return ExitStatus::Usage;
}

}  // namespace quill
