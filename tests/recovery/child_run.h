#pragma once
// The real job entry program run as a child process in a working directory of its own, with its
// console input from a prepared text and, when asked, the kill-point library preloaded: counting
// its file operations into a log, or killing it just before one of them.
#include <filesystem>
#include <string>

struct ChildOptions {
    long kill_at = 0;                  // 0: never killed
    std::filesystem::path log;         // empty: no operation log
};

enum class ChildEnd { exited, killed_at_point, other_signal, hung };

struct ChildResult {
    ChildEnd end = ChildEnd::hung;
    int status = -1;      // exit status when exited
    int signal = 0;       // the signal that ended it otherwise
    std::string console;  // standard output and error together
};

// Runs QXFRONT in dir with input as its standard input. A child that does not end within a
// minute is killed and reported as hung.
ChildResult run_front(const std::filesystem::path& dir, const std::string& input,
                      const ChildOptions& options = {});

// "exit status 0", "killed at its kill point", "signal 11", "hung" for messages.
std::string describe(const ChildResult& result);
