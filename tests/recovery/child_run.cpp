/*
 * Starts a program with its own environment, input and console file, then follows it to its end
 * and sorts out how it ended. The RunningChild from start_child carries the process id, the
 * console's path and the options through the later calls. A child with input_later is fed before
 * it is waited for, and its console may be watched in between. wait_child comes last and once,
 * because it collects the process; a failed start also goes through it and comes back as a result.
 */
#include "tests/recovery/child_run.h"

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "common/files.h"

extern char** environ;

namespace {

// Settings inherited from the caller are dropped so that the child sees just those its options ask
// for. The equals sign in each name keeps longer names with the same beginning from matching.
bool set_by_the_test(const std::string& entry) {
    for (const char* name : {"LD_PRELOAD=", "QX_KILL_AT=", "QX_FAIL_AT=", "QX_FULL_FROM=", "QX_KILL_LOG=",
                             "ASAN_OPTIONS=", "UBSAN_OPTIONS="})
        if (entry.rfind(name, 0) == 0) return true;
    return false;
}

// A sanitizer report ends the child with status 99, apart from the suite's own 0 and 1; the
// preloaded library comes before the sanitizer runtime, which must be told to accept that.
std::vector<std::string> child_environment(const ChildOptions& options) {
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e)
        if (!set_by_the_test(*e)) entries.emplace_back(*e);
    entries.emplace_back("ASAN_OPTIONS=verify_asan_link_order=0:exitcode=99");
    entries.emplace_back("UBSAN_OPTIONS=exitcode=99:print_stacktrace=1");
    if (options.kill_at > 0 || options.fail_at > 0 || options.full_from > 0 || !options.log.empty()) {
        entries.emplace_back(std::string("LD_PRELOAD=") + QX_KILL_POINTS_LIBRARY);
        if (options.kill_at > 0) entries.emplace_back("QX_KILL_AT=" + std::to_string(options.kill_at));
        if (options.fail_at > 0) entries.emplace_back("QX_FAIL_AT=" + std::to_string(options.fail_at));
        if (options.full_from > 0) entries.emplace_back("QX_FULL_FROM=" + std::to_string(options.full_from));
        if (!options.log.empty()) entries.emplace_back("QX_KILL_LOG=" + options.log.string());
    }
    return entries;
}

}  // namespace

RunningChild start_child(const std::filesystem::path& dir, const std::string& input,
                         const ChildOptions& options) {
    RunningChild child;
    child.options = options;
    // Input and console live beside the working directory, never in it.
    const std::filesystem::path base = std::filesystem::absolute(dir);
    // The suffix is joined to the directory's own name: "/tmp/w/case" with tag "2" gives
    // "/tmp/w/case2.input". A trailing slash on dir would put the files inside it, and runs in one
    // directory at once need different tags.
    const std::string input_file = base.string() + options.tag + ".input";
    child.console_file = base.string() + options.tag + ".console";
    int input_pipe[2] = {-1, -1};
    if (options.input_later) {
        // Close-on-exec keeps the write end out of the child, which would otherwise hold its own
        // input open and never see it end.
        if (::pipe2(input_pipe, O_CLOEXEC) != 0) {
            child.problem = "cannot make the input pipe";
            return child;
        }
        child.input_writer = input_pipe[1];
    } else if (!replace_file(input_file, input)) {
        child.problem = "cannot write " + input_file;
        return child;
    }

    std::vector<std::string> environment = child_environment(options);
    // These pointers lead into the strings of environment, which must stay unchanged until the
    // spawn.
    std::vector<char*> env_pointers;
    for (std::string& e : environment) env_pointers.push_back(e.data());
    env_pointers.push_back(nullptr);
    std::string program = options.program.empty() ? QX_FRONT_PROGRAM : options.program;
    // A file-size limit is set by the shell that then becomes the program.
    std::string shell = "/bin/sh";
    std::string dash_c = "-c";
    // The program's path follows the script and so becomes $0, its arguments $@. Because of exec
    // it keeps the shell's process id, so waiting and killing reach the program itself. A limit of
    // 8 allows files of 4096 bytes, the console file included.
    std::string script = "ulimit -f " + std::to_string(options.file_size_limit_blocks) + " && exec \"$0\" \"$@\"";
    std::vector<char*> argv;
    if (options.file_size_limit_blocks > 0) argv = {shell.data(), dash_c.data(), script.data()};
    argv.push_back(program.data());
    std::vector<std::string> arguments = options.arguments;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.input_later)
        posix_spawn_file_actions_adddup2(&actions, input_pipe[0], 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, input_file.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, child.console_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Sharing one open file gives both streams one write position, so neither overwrites the
    // other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, base.c_str());
    const int spawned = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), env_pointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (input_pipe[0] >= 0) ::close(input_pipe[0]);
    if (spawned != 0) {
        // A negative id is how wait_child recognises a child that never started.
        child.pid = -1;
        child.problem = "cannot start " + program + ": " + std::strerror(spawned);
    }
    return child;
}

void feed_child(RunningChild& child, const std::string& input) {
    if (child.input_writer < 0) return;
    std::size_t done = 0;
    while (done < input.size()) {
        const ssize_t n = ::write(child.input_writer, input.data() + done, input.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(child.input_writer);
    // Marks the pipe as closed, so that wait_child does not close a number that may since belong
    // to another file.
    child.input_writer = -1;
}

bool console_shows(const RunningChild& child, const std::string& text) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < give_up) {
        if (read_whole_file(child.console_file).value_or("").find(text) != std::string::npos) return true;
        siginfo_t ended{};
        // WNOWAIT leaves an ended child to be collected, so wait_child can still get its status.
        if (::waitid(P_PID, static_cast<id_t>(child.pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == child.pid)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

ChildResult wait_child(const RunningChild& child) {
    ChildResult result;
    if (child.pid < 0) {
        // The result keeps its default end, hung; the console text alone tells that the start
        // failed.
        result.console = child.problem;
        return result;
    }
    // Ends the input of a child that was never fed, which could otherwise wait for it until the
    // time limit.
    if (child.input_writer >= 0) ::close(child.input_writer);
    int wait_status = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (;;) {
        const pid_t done = ::waitpid(child.pid, &wait_status, WNOHANG);
        if (done == child.pid) break;
        if (std::chrono::steady_clock::now() > give_up) {
            ::kill(child.pid, SIGKILL);
            ::waitpid(child.pid, &wait_status, 0);
            // Returning here keeps this SIGKILL from being counted below as a kill point reached.
            result.end = ChildEnd::hung;
            result.console = read_whole_file(child.console_file).value_or("");
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    result.console = read_whole_file(child.console_file).value_or("");
    if (WIFEXITED(wait_status)) {
        result.end = ChildEnd::exited;
        result.status = WEXITSTATUS(wait_status);
    } else if (WIFSIGNALED(wait_status)) {
        result.signal = WTERMSIG(wait_status);
        // SIGKILL counts as the kill point only if one was set; without kill_at it is reported as
        // signal 9.
        result.end = result.signal == SIGKILL && child.options.kill_at > 0 ? ChildEnd::killed_at_point
                                                                            : ChildEnd::other_signal;
    }
    return result;
}

ChildResult run_front(const std::filesystem::path& dir, const std::string& input,
                      const ChildOptions& options) {
    // Nothing feeds the child in between, so with input_later it would get an empty input.
    return wait_child(start_child(dir, input, options));
}

std::string describe(const ChildResult& result) {
    switch (result.end) {
        case ChildEnd::exited: return "exit status " + std::to_string(result.status);
        case ChildEnd::killed_at_point: return "killed at its kill point";
        case ChildEnd::other_signal: return "signal " + std::to_string(result.signal);
        case ChildEnd::hung: return "hung";
    }
    return "?";
}
