#pragma once
// The operator's console: lines out, lines in (a trailing CR is dropped), and a single key read
// without echo. On a terminal the key is read in raw mode for that one read; from a pipe or a
// script it is the next byte of input. Tests drive dialogs through a scripted console.
#include <iosfwd>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

struct Console {
    std::istream* input = nullptr;
    std::ostream* output = nullptr;
    int terminal_fd = -1;  // the input's terminal, or -1 when input is not a terminal
    int column = 1;        // column the next character goes to
    bool flush_each_line = true;  // false when the output goes to a file or a pipe
};

// End of input at a question: the dialog cannot go on.
struct EndOfInput {};

Console standard_console();

void show(Console& console, std::string_view text);
void show_line(Console& console, std::string_view text = {});
// Reads one line without its line end; throws EndOfInput when input has ended.
std::string read_line(Console& console);
// Shows the prompt and reads the answer on the same line.
std::string ask(Console& console, std::string_view prompt);
// One key, not echoed, no RETURN needed; nothing when input has ended.
std::optional<int> read_key(Console& console);
// Waits for any key; the end of input counts as the key.
void wait_key(Console& console);
// 24 empty lines.
void clear_screen(Console& console);
// The bell, byte 7, on a line of its own.
void ring_bell(Console& console);
// Writes blanks up to the column (counted from 1); nothing when it is already reached.
void move_to_column(Console& console, int column);
// ASCII letters a to z turned to upper case, nothing else changed.
std::string upper_case(std::string_view text);

// The message shown when input ends at a question; the program then ends with status 1.
inline constexpr std::string_view end_of_input_message =
    "End of input: the program ends here.";

// A console whose input is a script and whose output is kept, for tests and batch use.
struct ScriptedConsole {
    std::istringstream in;
    std::ostringstream out;
    Console console;

    explicit ScriptedConsole(std::string script);
    std::string output() const { return out.str(); }
};
