/*
 * Exercises key and line input, prompts and screen output with a pseudo-terminal, a scripted
 * console and a stream buffer that shows when text was flushed. With a terminal descriptor set,
 * read_key puts that terminal in raw mode for one key and then restores its modes, also when a
 * signal ends the process; otherwise it takes a byte from the input stream. The terminal tests
 * depend on order: the key or signal is held back until ICANON is seen cleared or the wait runs
 * out.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "common/console.h"

namespace {

// A pseudo-terminal pair: the slave plays the operator's terminal, the master the keyboard.
struct PseudoTerminal {
    // Both stay -1 until opened, and slave stays so if a step of the setup fails; the tests check
    // it before going on.
    int master = -1;
    int slave = -1;
    // The slave is opened once grantpt and unlockpt have succeeded. O_NOCTTY keeps the pair from
    // becoming the test's controlling terminal, where a Ctrl-C could signal the test itself.
    PseudoTerminal() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    }
    // The pair owns its descriptors, so it is passed by reference: a copy would close them twice.
    ~PseudoTerminal() {
        if (slave >= 0) ::close(slave);
        if (master >= 0) ::close(master);
    }
    // Bytes the terminal sent back (an echo), waiting up to timeout_ms for the first.
    std::string drain(int timeout_ms) const {
        std::string out;
        pollfd p{master, POLLIN, 0};
        while (::poll(&p, 1, timeout_ms) > 0 && (p.revents & POLLIN)) {
            char buffer[64];
            const ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got <= 0) break;
            out.append(buffer, static_cast<std::size_t>(got));
            // After the first bytes, a pause of 50 ms counts as the end.
            timeout_ms = 50;
        }
        return out;
    }
};

// Types the key once the terminal is in raw mode, as an operator would after the prompt: in line
// mode the terminal itself would act on Ctrl-C and Ctrl-R.
std::thread press_when_raw(const PseudoTerminal& pty, char key) {
    // The thread refers to pty, so the caller must join it before pty goes.
    return std::thread([&pty, key] {
        termios now{};
        // At most 500 waits of 2 ms, about a second; then the key is sent anyway, so that a
        // waiting read_key is not left hanging.
        for (int i = 0; i < 500; ++i) {
            ::tcgetattr(pty.slave, &now);
            if (!(now.c_lflag & ICANON)) break;
            ::usleep(2000);
        }
        (void)::write(pty.master, &key, 1);
    });
}

bool same_modes(const termios& a, const termios& b) {
    return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag && a.c_cc[VMIN] == b.c_cc[VMIN];
}

}  // namespace

TEST(ConsoleKey, OneKeyFromATerminalWithoutEchoOrReturn) {
    PseudoTerminal pty;
    ASSERT_GE(pty.slave, 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(pty.slave, &before), 0);
    // If echo were off from the start, the empty drain below would prove nothing.
    ASSERT_TRUE(before.c_lflag & ECHO);

    Console console;
    std::ostringstream out;
    console.output = &out;
    console.terminal_fd = pty.slave;
    for (const char key : {'x', '\x12', '\x03'}) {  // a letter, Ctrl-R, Ctrl-C
        std::thread keyboard = press_when_raw(pty, key);
        EXPECT_EQ(read_key(console), static_cast<unsigned char>(key));
        keyboard.join();
    }
    EXPECT_EQ(pty.drain(100), "");  // nothing echoed

    termios after{};
    ASSERT_EQ(::tcgetattr(pty.slave, &after), 0);
    EXPECT_TRUE(same_modes(before, after));
    // Back in line mode the terminal echoes again.
    ASSERT_EQ(::write(pty.master, "y", 1), 1);
    EXPECT_EQ(pty.drain(500), "y");
}

TEST(ConsoleKey, TerminalIsRestoredWhenASignalEndsTheRead) {
    PseudoTerminal pty;
    ASSERT_GE(pty.slave, 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(pty.slave, &before), 0);
    // The child inherits the slave, and modes belong to the terminal, not to a process, so the
    // parent can watch the child's changes through its own descriptor.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Console console;
        std::ostringstream out;
        console.output = &out;
        console.terminal_fd = pty.slave;
        (void)read_key(console);
        // Leaves without running the parent's exit handlers a second time in the child.
        std::_Exit(0);
    }
    // Wait until the child has put the terminal in raw mode, then end it.
    termios now{};
    for (int i = 0; i < 200; ++i) {
        ::tcgetattr(pty.slave, &now);
        if (!(now.c_lflag & ICANON)) break;
        ::usleep(10000);
    }
    EXPECT_FALSE(now.c_lflag & ICANON);
    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Restoring the modes must not swallow the signal: the child still has to die of it.
    EXPECT_TRUE(WIFSIGNALED(status));
    termios after{};
    ASSERT_EQ(::tcgetattr(pty.slave, &after), 0);
    EXPECT_TRUE(same_modes(before, after));
}

TEST(ConsoleKey, FromAPipeOrScriptAKeyIsOneByte) {
    ScriptedConsole script("ab\n");
    // The key takes one byte and waits for no line end; read_line then gets the rest of the same
    // line.
    EXPECT_EQ(read_key(script.console), 'a');
    EXPECT_EQ(read_line(script.console), "b");
    EXPECT_FALSE(read_key(script.console));
    wait_key(script.console);  // the end of input counts as the key
    EXPECT_EQ(script.output(), "");
}

TEST(ConsoleLines, PromptsDropCrAndEndOfInputThrows) {
    ScriptedConsole script("yes\r\n\nlast");
    EXPECT_EQ(ask(script.console, "Another? (Y/N) "), "yes");
    // An empty line is an answer of its own, and "last" counts though no line end follows it; the
    // read after that throws.
    EXPECT_EQ(read_line(script.console), "");
    EXPECT_EQ(read_line(script.console), "last");
    EXPECT_THROW(read_line(script.console), EndOfInput);
    EXPECT_EQ(script.output(), "Another? (Y/N) ");
}

namespace {

// An output device that receives text only when the stream is flushed.
struct FlushedOnly : std::streambuf {
    std::string delivered;
    // There is no overflow() here, so the text between two flushes has to fit into these 4096
    // bytes.
    char buffer[4096];
    FlushedOnly() { setp(buffer, buffer + sizeof buffer); }
    int sync() override {
        delivered.append(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        setp(buffer, buffer + sizeof buffer);
        return 0;
    }
};

}  // namespace

TEST(ConsoleLines, LinesReachAScreenAtOnceAndAFileBeforeEveryRead) {
    for (bool screen : {true, false}) {
        FlushedOnly device;
        std::ostream out(&device);
        std::istringstream in("answer\nk");
        Console console{&in, &out, -1, 1, screen};
        show(console, "progress ");
        EXPECT_EQ(device.delivered, "");
        show_line(console, "1/ 7/2019");
        // show alone does not flush. A finished line does on a screen, while in a file it waits
        // for the next read.
        EXPECT_EQ(device.delivered, screen ? "progress 1/ 7/2019\n" : "") << screen;
        EXPECT_EQ(ask(console, "Name? "), "answer");
        EXPECT_EQ(device.delivered, "progress 1/ 7/2019\nName? ");
        show(console, "Any key ");
        EXPECT_EQ(read_key(console), 'k');
        EXPECT_EQ(device.delivered, "progress 1/ 7/2019\nName? Any key ");
    }
}

TEST(ConsoleScreen, ClearBellColumnAndUpperCase) {
    ScriptedConsole script("");
    clear_screen(script.console);
    EXPECT_EQ(script.output(), std::string(24, '\n'));
    ring_bell(script.console);
    show(script.console, "ab");
    move_to_column(script.console, 5);
    show(script.console, "c");
    // Columns count from 1: ab ends in column 2, so two blanks put c in column 5. Column 2 is then
    // already passed and nothing is written.
    move_to_column(script.console, 2);
    EXPECT_EQ(script.output(), std::string(24, '\n') + "\a\nab  c");
    EXPECT_EQ(upper_case("smith.nat \xe9z"), "SMITH.NAT \xe9Z");
}
