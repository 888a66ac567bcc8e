#pragma once
// One run per working directory. Job entry, the stage programs, QXJOB and the two editors each
// hold an advisory lock on the working directory from their start to their end. The lock is
// taken on the directory itself, so taking it makes no file, and the system drops it when the
// process ends in any way: a run that was killed never leaves it taken.
//
// A program that finds the lock taken refuses at once: it shows `run_lock_refusal`, changes no
// file and ends with status 1 (QXJOB with its own status 5). A caller that would rather wait for the other run to end (a batch
// command, say) uses wait_for_working_directory instead.
#include <chrono>
#include <string>
#include <string_view>

#include "common/console.h"

struct RunLock {
    int descriptor = -1;  // the working directory, open while the lock is held
    std::string refusal;  // why the lock is not held, as the console shows it

    bool held() const { return descriptor >= 0; }
    RunLock() = default;
    RunLock(RunLock&& other) noexcept;
    RunLock& operator=(RunLock&& other) noexcept;
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    ~RunLock();  // drops the lock
};

inline constexpr std::string_view run_lock_refusal =
    "Another program of the suite is running in this working directory; nothing was changed. "
    "Try again when it has ended.";
inline constexpr std::string_view run_lock_waiting =
    "Another program of the suite is running in this working directory; waiting for it to end ...";

// Takes the lock of the current directory, or refuses when another run holds it (or the
// directory cannot be locked, with the reason).
RunLock lock_working_directory();
// Takes the lock of the current directory; while another run holds it, shows
// `run_lock_waiting` once and waits for that run to end.
RunLock wait_for_working_directory(Console& console);

// A lock of one file, shared by every run on the machine, whatever working directory it runs in:
// an advisory lock on an open descriptor of the file (through a link, the file it leads to), so
// the system drops it when the descriptor is closed or its process ends in any way. A taker
// waits while another run holds it, but never longer than it is told: a holder that hangs never
// stops the others for ever.
enum class FileLockWait { taken, timed_out, failed };

// Waits for the lock of an open descriptor, which keeps it until the descriptor is closed;
// failed (errno set) when the file cannot be locked at all.
FileLockWait lock_descriptor(int descriptor, std::chrono::milliseconds longest_wait);

struct FileLock {
    int descriptor = -1;    // the lock file, open while the lock is held
    FileLockWait outcome = FileLockWait::failed;
    std::string refusal;    // why the lock is not held

    bool held() const { return descriptor >= 0; }
    FileLock() = default;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();  // drops the lock
};

// Takes the lock of the file name, which is made (empty) when missing and never removed, so
// every run locks the same file.
FileLock lock_file(const std::string& name, std::chrono::milliseconds longest_wait);
