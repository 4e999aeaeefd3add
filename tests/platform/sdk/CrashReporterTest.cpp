/*
 * Checks that a forced crash leaves its report on disk although the process is killed by the
 * signal. Each EXPECT_EXIT body runs in a child process, so the file is what carries the evidence
 * back to the test.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "platform/sdk/CrashReporter.h"
#include "support/TempFolder.h"

namespace quill {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CrashReporterDeathTest, AForcedCrashIsRecordedBeforeTheProcessDies) {
    test::TempFolder folder;
    const std::filesystem::path reports = folder.path() / "crash-reports.jsonl";
    EXPECT_EXIT(
        {
            CrashReporter::Install(reports);
            CrashReporter::Crash(CrashKind::Abort);
        },
        ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_EXIT(
        {
            CrashReporter::Install(reports);
            CrashReporter::Crash(CrashKind::AccessViolation);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    // Both children install the reporter on the same path, so finding two lines in crash order
    // shows that a later run appends to the file and does not overwrite it.
    EXPECT_EQ(ReadAll(reports),
              "{\"product\":\"Crashlytics\",\"signal\":\"SIGABRT\"}\n"
              "{\"product\":\"Crashlytics\",\"signal\":\"SIGSEGV\"}\n");
}

}  // namespace
}  // namespace quill
