/*
 * Builds the usage, help and version texts from a ProgramAbout record and answers a command line
 * with them. answer_command_line sorts the first argument with standard_option, then either prints
 * the text to standard output or refuses on standard error. Its result is the status to exit with,
 * or nothing when no argument was given and the program goes on.
 */
#include "common/program_about.h"

#include <cstdio>

std::string usage_line(const ProgramAbout& about) {
    std::string line = std::string("Usage: ") + about.name + " [--help | --version]";
    if (*about.arguments != '\0') line += std::string(" ") + about.arguments;
    return line;
}

std::string help_text(const ProgramAbout& about) {
    std::string text = usage_line(about) + "\n\n" + about.summary + "\nOptions:\n";
    text += about.options;
    text += "  --help     show this help and exit\n";
    text += "  --version  show the version and exit\n";
    // The status of a refused command line stands in numeric order among the program's own.
    const std::string refused = "  2  the command line was not understood (nothing was done)\n";
    const std::string statuses = about.exit_statuses;
    std::size_t at = 0;  // start of the first status line above 2, or the end
    // Stops at the first line that starts with two blanks and a digit from 3 to 9; a continuation
    // line indented deeper has a blank in third place and is passed over. With statuses 0, 1 and
    // 3, the refused line goes in just before 3. The last line needs its newline, or the refused
    // line would run on from it.
    while (at < statuses.size() && !(statuses.compare(at, 2, "  ") == 0 && at + 2 < statuses.size() &&
                                     statuses[at + 2] > '2' && statuses[at + 2] <= '9')) {
        const std::size_t end = statuses.find('\n', at);
        at = end == std::string::npos ? statuses.size() : end + 1;
    }
    text += "\nExit status:\n" + statuses.substr(0, at) + refused + statuses.substr(at);
    text += std::string("\nManual page: man ") + about.name + "\n";
    return text;
}

std::string version_text(const ProgramAbout& about) {
    std::string text = std::string(about.name) + " (ORBWRIGHT Skyledger) " + suite_version();
    if (*suite_revision() != '\0') text += std::string(", revision ") + suite_revision();
    text += "\nLicence AGPL-3.0-or-later: GNU Affero General Public License, version 3 or later.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n";
    return text;
}

StandardOption standard_option(std::string_view argument) {
    if (argument == "--help" || argument == "-h") return StandardOption::help;
    if (argument == "--version") return StandardOption::version;
    return StandardOption::none;
}

int show_standard_option(const ProgramAbout& about, StandardOption option) {
    const std::string text = option == StandardOption::help ? help_text(about) : version_text(about);
    std::fputs(text.c_str(), stdout);
    // The text may still sit in the stream's buffer, so a failed write may show up only at this
    // flush; it gives status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int refuse_command_line(const ProgramAbout& about, std::string_view message) {
    std::fprintf(stderr, "%s: %.*s\n%s\nTry '%s --help' for more information.\n", about.name,
                 static_cast<int>(message.size()), message.data(), usage_line(about).c_str(),
                 about.name);
    return command_line_refused;
}

std::optional<int> answer_command_line(const ProgramAbout& about, int argc, const char* const* argv) {
    if (argc <= 1) return std::nullopt;
    const StandardOption option = standard_option(argv[1]);
    if (option == StandardOption::none)
        return refuse_command_line(about, std::string("unknown argument '") + argv[1] + "'");
    // The first argument is judged before the count: "--help x" is refused for x, "x --help" for
    // the unknown x.
    if (argc > 2) return refuse_command_line(about, std::string("unexpected argument '") + argv[2] + "'");
    return show_standard_option(about, option);
}
