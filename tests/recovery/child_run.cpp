#include "tests/recovery/child_run.h"

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "common/files.h"

extern char** environ;

namespace {

bool set_by_the_test(const std::string& entry) {
    for (const char* name : {"LD_PRELOAD=", "QX_KILL_AT=", "QX_KILL_LOG=", "ASAN_OPTIONS=", "UBSAN_OPTIONS="})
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
    if (options.kill_at > 0 || !options.log.empty()) {
        entries.emplace_back(std::string("LD_PRELOAD=") + QX_KILL_POINTS_LIBRARY);
        if (options.kill_at > 0) entries.emplace_back("QX_KILL_AT=" + std::to_string(options.kill_at));
        if (!options.log.empty()) entries.emplace_back("QX_KILL_LOG=" + options.log.string());
    }
    return entries;
}

}  // namespace

ChildResult run_front(const std::filesystem::path& dir, const std::string& input,
                      const ChildOptions& options) {
    ChildResult result;
    // Input and console live beside the working directory, never in it.
    const std::filesystem::path base = std::filesystem::absolute(dir);
    const std::string input_file = base.string() + ".input";
    const std::string console_file = base.string() + ".console";
    if (!replace_file(input_file, input)) {
        result.console = "cannot write " + input_file;
        return result;
    }

    std::vector<std::string> environment = child_environment(options);
    std::vector<char*> env_pointers;
    for (std::string& e : environment) env_pointers.push_back(e.data());
    env_pointers.push_back(nullptr);
    std::string program = QX_FRONT_PROGRAM;
    char* argv[] = {program.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input_file.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, console_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, base.c_str());
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, env_pointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.console = std::string("cannot start QXFRONT: ") + std::strerror(spawned);
        return result;
    }

    int wait_status = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (;;) {
        const pid_t done = ::waitpid(child, &wait_status, WNOHANG);
        if (done == child) break;
        if (std::chrono::steady_clock::now() > give_up) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &wait_status, 0);
            result.end = ChildEnd::hung;
            result.console = read_whole_file(console_file).value_or("");
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    result.console = read_whole_file(console_file).value_or("");
    if (WIFEXITED(wait_status)) {
        result.end = ChildEnd::exited;
        result.status = WEXITSTATUS(wait_status);
    } else if (WIFSIGNALED(wait_status)) {
        result.signal = WTERMSIG(wait_status);
        result.end = result.signal == SIGKILL && options.kill_at > 0 ? ChildEnd::killed_at_point
                                                                      : ChildEnd::other_signal;
    }
    return result;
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
