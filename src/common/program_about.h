#pragma once
// What every program of the suite says about itself on its command line: --help (what it does,
// its arguments, its exit statuses) and --version (the suite's version and the source revision
// it was built from). A program that takes no arguments of its own answers its whole command
// line with answer_command_line; one with arguments of its own reads them and asks
// standard_option about each.
#include <optional>
#include <string>
#include <string_view>

struct ProgramAbout {
    const char* name;           // "QXFRONT"
    const char* arguments;      // the usage line after the name, e.g. "[DIR]"; "" for none
    const char* summary;        // what the program does, lines ended by '\n'
    const char* options;        // the program's own option lines ("  --letter  ...\n"), or ""
    const char* exit_statuses;  // lines "  0  ...\n", one per status
};

// The suite's version, "1.0.0"; the revision of the source it was built from, such as
// "5a91b61" or "5a91b61-dirty", or "" when built outside a repository.
const char* suite_version();
const char* suite_revision();

std::string help_text(const ProgramAbout& about);
std::string version_text(const ProgramAbout& about);
// The short usage line of the help text, for a refused command line.
std::string usage_line(const ProgramAbout& about);

enum class StandardOption { none, help, version };
StandardOption standard_option(std::string_view argument);

// Exit status of a command line that was not understood.
inline constexpr int command_line_refused = 2;

// Writes the help or version text to standard output; returns the exit status 0.
int show_standard_option(const ProgramAbout& about, StandardOption option);
// Writes "NAME: message", the usage line and a pointer to --help to standard error; returns
// command_line_refused.
int refuse_command_line(const ProgramAbout& about, std::string_view message);
// For a program without arguments of its own: nothing when the command line is empty (the
// program runs), otherwise the exit status after answering --help or --version or refusing
// anything else.
std::optional<int> answer_command_line(const ProgramAbout& about, int argc, const char* const* argv);
