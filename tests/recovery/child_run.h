#pragma once
// A program of the suite (job entry unless told otherwise) run as a child process in a working
// directory of its own, with its console input from a prepared text and, when asked, the
// kill-point library preloaded: counting its file operations into a log, killing it just before
// one of them, or making them fail as on a failing or full disk.
#include <filesystem>
#include <string>
#include <vector>
#include <sys/types.h>

struct ChildOptions {
    long kill_at = 0;                  // 0: never killed
    long fail_at = 0;                  // 0: no operation fails
    long full_from = 0;                // 0: the disk never fills
    std::filesystem::path log;         // empty: no operation log
    long file_size_limit_blocks = 0;   // 0: none; else the limit in blocks of 512 bytes
    std::string program;               // empty: QXFRONT
    std::vector<std::string> arguments;
    std::string tag;                   // tells apart the input and console of runs at once
    bool input_later = false;          // the input comes through a pipe, by feed_child
};

inline ChildOptions killed_at(long point) {
    ChildOptions options;
    options.kill_at = point;
    return options;
}
inline ChildOptions logged_to(const std::filesystem::path& log) {
    ChildOptions options;
    options.log = log;
    return options;
}

enum class ChildEnd { exited, killed_at_point, other_signal, hung };

struct ChildResult {
    ChildEnd end = ChildEnd::hung;
    int status = -1;      // exit status when exited
    int signal = 0;       // the signal that ended it otherwise
    std::string console;  // standard output and error together
};

// A child started and not yet waited for.
struct RunningChild {
    pid_t pid = -1;
    std::string console_file;
    ChildOptions options;
    int input_writer = -1;  // the pipe to its standard input, with input_later
    std::string problem;    // why it could not be started
};

RunningChild start_child(const std::filesystem::path& dir, const std::string& input,
                         const ChildOptions& options = {});
// Writes the input to a child started with input_later and ends its input.
void feed_child(RunningChild& child, const std::string& input);
// Waits until the child's console holds the text (true), or it has ended or ten seconds passed.
bool console_shows(const RunningChild& child, const std::string& text);
// Waits for the child; one that does not end within a minute is killed and reported as hung.
ChildResult wait_child(const RunningChild& child);

// Runs the program in dir with input as its standard input and waits for it.
ChildResult run_front(const std::filesystem::path& dir, const std::string& input,
                      const ChildOptions& options = {});

// "exit status 0", "killed at its kill point", "signal 11", "hung" for messages.
std::string describe(const ChildResult& result);
