#pragma once

// Runs a program to the end and collects what it printed, for tests that
// drive the command line as users and scripts do.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace test {

struct ProgramResult {
    int exitStatus = -1; // -1 when it did not exit normally
    std::string out;
    std::string err;
};

inline std::string drain(int descriptor)
{
    std::string text;
    char buffer[65536];
    ssize_t count;
    while ((count = read(descriptor, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(count));
    return text;
}

// Stdout and stderr go to files, so that neither pipe can fill and block.
inline ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    char outPath[] = "/tmp/inkpeek-test-out.XXXXXX";
    char errPath[] = "/tmp/inkpeek-test-err.XXXXXX";
    const int out = mkstemp(outPath);
    const int err = mkstemp(errPath);
    std::vector<char*> argv { const_cast<char*>(program.c_str()) };
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    pid_t pid = 0;
    ProgramResult result;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status))
            result.exitStatus = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    lseek(out, 0, SEEK_SET);
    lseek(err, 0, SEEK_SET);
    result.out = drain(out);
    result.err = drain(err);
    close(out);
    close(err);
    unlink(outPath);
    unlink(errPath);
    return result;
}

} // namespace test
