// quillrun: the game program.
#include <cstdio>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "platform/os/AppFolders.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const quill::LaunchParse parse = quill::ParseLaunchOptions(args);
    if (!parse.ok()) {
        std::fprintf(stderr, "quillrun: %s\n%s", parse.error.c_str(), quill::LaunchUsage());
        return 64;
    }
    if (parse.options.help) {
        std::fputs(quill::LaunchUsage(), stdout);
        return 0;
    }
    if (!parse.options.dataDir.empty()) quill::AppFolders::SetDataDir(parse.options.dataDir);
    return 0;
}
