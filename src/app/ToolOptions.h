#pragma once
// The command line of the project's tools: "--name value" pairs and --help / -h. Each tool
// names the options it knows; anything else, or a name without its value, is an error.

#include <map>
#include <string>
#include <vector>

namespace quill {

struct ToolOptions {
    std::map<std::string, std::string> values;  // "--in" -> "content/master"
    bool help = false;                          // --help or -h was given
    std::string error;                          // empty when the line parsed

    std::string Get(const std::string& name) const {
        const auto it = values.find(name);
        return it == values.end() ? std::string() : it->second;
    }
};

ToolOptions ParseToolOptions(const std::vector<std::string>& args, const std::vector<std::string>& known);

// Prints "<tool>: <error>" and the usage text on stderr and returns 64, the usage status.
int ToolUsageError(const char* tool, const std::string& error, const char* usage);

}  // namespace quill
