#include "common/console.h"

#include <csignal>
#include <iostream>

#include <termios.h>
#include <unistd.h>

Console standard_console() {
    Console console;
    console.input = &std::cin;
    console.output = &std::cout;
    console.terminal_fd = ::isatty(STDIN_FILENO) ? STDIN_FILENO : -1;
    console.flush_each_line = ::isatty(STDOUT_FILENO) != 0;
    return console;
}

ScriptedConsole::ScriptedConsole(std::string script) : in(std::move(script)) {
    console.input = &in;
    console.output = &out;
}

namespace {

void write_text(Console& console, std::string_view text) {
    for (char c : text) {
        if (c == '\n') console.column = 1;
        else ++console.column;
    }
    console.output->write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

// Output is flushed before every read, so a prompt is always seen, and on a screen at the end of
// each line too; to a file or a pipe it goes out in large pieces.
void show(Console& console, std::string_view text) { write_text(console, text); }

void show_line(Console& console, std::string_view text) {
    write_text(console, text);
    write_text(console, "\n");
    if (console.flush_each_line) console.output->flush();
}

std::string read_line(Console& console) {
    console.output->flush();
    std::string line;
    if (!std::getline(*console.input, line)) {
        if (line.empty()) throw EndOfInput{};
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    console.column = 1;  // the operator's RETURN ends the line on the screen
    return line;
}

std::string ask(Console& console, std::string_view prompt) {
    show(console, prompt);
    return read_line(console);
}

namespace {

// The terminal's settings while a raw read is under way, so that a signal arriving during it can
// put them back before the program ends. Only the signal path needs this process-wide copy.
struct RawModeGuard {
    static inline termios saved{};
    static inline volatile std::sig_atomic_t active = 0;
    static inline int fd = -1;

    static void on_signal(int signal_number) {
        if (active) ::tcsetattr(fd, TCSANOW, &saved);
        std::signal(signal_number, SIG_DFL);
        std::raise(signal_number);
    }
};

std::optional<int> read_raw_key(int fd) {
    termios original{};
    if (::tcgetattr(fd, &original) != 0) return std::nullopt;
    termios raw = original;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
    raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;

    RawModeGuard::saved = original;
    RawModeGuard::fd = fd;
    RawModeGuard::active = 1;
    auto old_term = std::signal(SIGTERM, RawModeGuard::on_signal);
    auto old_hup = std::signal(SIGHUP, RawModeGuard::on_signal);
    auto old_int = std::signal(SIGINT, RawModeGuard::on_signal);

    ::tcsetattr(fd, TCSANOW, &raw);
    unsigned char byte = 0;
    ssize_t got = 0;
    do {
        got = ::read(fd, &byte, 1);
    } while (got < 0 && errno == EINTR);
    ::tcsetattr(fd, TCSANOW, &original);

    RawModeGuard::active = 0;
    std::signal(SIGTERM, old_term);
    std::signal(SIGHUP, old_hup);
    std::signal(SIGINT, old_int);
    if (got != 1) return std::nullopt;
    return static_cast<int>(byte);
}

}  // namespace

std::optional<int> read_key(Console& console) {
    console.output->flush();
    if (console.terminal_fd >= 0) return read_raw_key(console.terminal_fd);
    const int c = console.input->get();
    if (c == std::char_traits<char>::eof()) return std::nullopt;
    return static_cast<unsigned char>(c);
}

void wait_key(Console& console) { (void)read_key(console); }

void clear_screen(Console& console) {
    for (int i = 0; i < 24; ++i) show_line(console);
}

void ring_bell(Console& console) { show_line(console, "\a"); }

void move_to_column(Console& console, int column) {
    if (column > console.column)
        show(console, std::string(static_cast<std::size_t>(column - console.column), ' '));
}

std::string upper_case(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}
