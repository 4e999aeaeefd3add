#pragma once
// The comparison the storage benchmarks measure against: Debian's `sqlcipher` shell fed a
// script of SQL text on its standard input, on a database file of the data folder. The script
// opens with the key and holds its statements in one transaction, as the game's bulk writes do.
//
//   SqlTextLiteral     'text' with its quotes doubled, for a script
//   RunSqlcipherShell  runs the shell on a database with a script; its exit status

#include <filesystem>
#include <string>

namespace quill::bench {

std::string SqlTextLiteral(const std::string& text);

// The shell's exit status (0: every statement ran), or -1 when it could not be started
// (package sqlcipher). Its output is discarded; -bail stops it at the first failing statement.
int RunSqlcipherShell(const std::filesystem::path& database, const std::filesystem::path& script);

}  // namespace quill::bench
