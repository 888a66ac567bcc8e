/*
 * Starts a program with posix_spawn and tells, without blocking, whether it has ended. The pid
 * from start_program is what ended and kill_program work on; wait_for_program joins those two into
 * a loop with a deadline. A killed child must still be passed to ended until that returns true,
 * because its process entry stays until waitpid has collected it.
 */
#include "web/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace web {

Outcome<ChildProcess> start_program(const std::string& program, const std::vector<std::string>& arguments,
                                    const std::string& output_file) {
    ChildProcess child;
    std::vector<std::string> argv_text = {program};
    argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
    // These pointers lead into argv_text, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Descriptor 1 must be open on the file before it is copied to 2; sharing one file position,
    // output and errors do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The server's sockets and files stay with the server.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGINT, SIGTERM, SIGPIPE, SIGHUP}) sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int error = posix_spawn(&child.pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return failure(program + " cannot be started: " + std::strerror(error));
    return child;
}

bool ended(const ChildProcess& child, ChildEnd& end) {
    if (child.pid <= 0) return true;
    int status = 0;
    const pid_t got = ::waitpid(child.pid, &status, WNOHANG);
    if (got == 0) return false;
    if (got < 0) {
        end.status = -1;
        // An interrupted call says nothing about the child, so the caller looks again; another
        // error ends the wait.
        return errno != EINTR;
    }
    if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return true;
}

void kill_program(const ChildProcess& child) {
    if (child.pid > 0) ::kill(child.pid, SIGKILL);
}

}  // namespace web
