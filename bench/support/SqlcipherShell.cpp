/*
 * Writes text as SQL literals and runs the sqlcipher program as a child process that reads a
 * script file, blocking until the child ends.
 */
#include "support/SqlcipherShell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace quill::bench {

std::string SqlTextLiteral(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        // A quote is written twice so that it does not end the literal early: it's becomes
        // 'it''s'.
        if (c == '\'') quoted += '\'';
        quoted += c;
    }
    return quoted + "'";
}

int RunSqlcipherShell(const std::filesystem::path& database, const std::filesystem::path& script) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, script.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string path = database.string();
    // argv needs pointers to writable characters, so the path is copied into a buffer with its own
    // closing zero.
    std::vector<char> pathText(path.begin(), path.end());
    pathText.push_back('\0');
    char program[] = "sqlcipher";
    char bail[] = "-bail";
    char* argv[] = {program, bail, pathText.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    // A child ended by a signal has no exit status, so it gives -1 too.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace quill::bench
