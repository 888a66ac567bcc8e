#pragma once
// Programs of the suite started by the server as child processes: by their path and an argument
// vector, never through a shell, with standard input empty, standard output and errors into one
// file, no descriptor of the server inherited and the signals at their defaults.
#include <algorithm>
#include <chrono>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

#include "common/outcome.h"

namespace web {

struct ChildProcess {
    pid_t pid = -1;
};

// The child started, or why it could not be.
Outcome<ChildProcess> start_program(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& output_file);

struct ChildEnd {
    int status = -1;         // the exit status when it ended by itself
    bool timed_out = false;  // killed at the deadline
    bool stopped = false;    // killed because the server stops
    int signal = 0;          // the signal that ended it otherwise
};

// Waits for the child to end; kills it at the deadline or as soon as stopping() is true.
template <typename StopTest>
ChildEnd wait_for_program(const ChildProcess& child, std::chrono::steady_clock::time_point deadline,
                          StopTest stopping);

// One look: the child's end, or nothing while it runs.
bool ended(const ChildProcess& child, ChildEnd& end);
void kill_program(const ChildProcess& child);

template <typename StopTest>
ChildEnd wait_for_program(const ChildProcess& child, std::chrono::steady_clock::time_point deadline,
                          StopTest stopping) {
    ChildEnd end;
    for (std::chrono::milliseconds pause{1};; pause = std::min(pause * 2, std::chrono::milliseconds{40})) {
        if (ended(child, end)) return end;
        const bool late = std::chrono::steady_clock::now() >= deadline;
        if (late || stopping()) {
            kill_program(child);
            while (!ended(child, end)) std::this_thread::sleep_for(std::chrono::milliseconds{5});
            end.timed_out = late;
            end.stopped = !late;
            end.status = -1;
            return end;
        }
        std::this_thread::sleep_for(pause);
    }
}

}  // namespace web
