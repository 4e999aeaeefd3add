// quillrun: the game program.
#include <cstdio>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "platform/os/AppFolders.h"
#include "render/GameView.h"
#include "world/PreviewCourse.h"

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
    if (!parse.options.screenshot.empty()) {
        const quill::LaunchOptions& o = parse.options;
        return quill::render::RunScreenshot(o.screenshot, o.screenshotAt, o.width, o.height,
                                            [] { quill::BuildPreviewCourse(); });
    }
    if (!parse.options.headless) {
        const quill::LaunchOptions& o = parse.options;
        return quill::render::RunWindow(o.width, o.height, [] { quill::BuildPreviewCourse(); });
    }
    return 0;
}
