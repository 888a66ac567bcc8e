/*
 * Drives the title editor through a scripted console and checks both its output and what it leaves
 * in TITLE.FIL. run_editor feeds a script to run_title_editor and records the status, the output
 * and whether the input ran out; output_lines and count_of then examine the output by position or
 * by phrase. The last test runs the built program instead, with its input redirected from a file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "common/console.h"
#include "common/files.h"
#include "tests/support/work_dir.h"
#include "utilities/title_editor/title_editor.h"

namespace {

// When the input runs out, ended_input is set and status stays -1, because run_title_editor did
// not return.
struct EditorRun {
    int status = -1;
    bool ended_input = false;
    std::string output;
};

EditorRun run_editor(const std::string& script) {
    ScriptedConsole console(script);
    EditorRun run;
    try {
        run.status = run_title_editor(console.console);
    } catch (const EndOfInput&) {
        run.ended_input = true;
    }
    // The output is taken after the catch, so a run that was cut short still shows what it had
    // printed.
    run.output = console.output();
    return run;
}

// Text after the last line feed counts as a line, but a final line feed adds no empty one: "a\nb"
// gives two lines and "a\n" gives one.
std::vector<std::string> output_lines(const std::string& output) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(output.substr(start, end - start));
    if (start < output.size()) lines.push_back(output.substr(start));
    return lines;
}

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// These two have 24 and 25 characters, one on each side of the limit.
const std::string line_24 = "123 Main Street, Suite 4";
const std::string line_25 = "123 Main Street, Suite 45";

}  // namespace

TEST(TitleEditor, WritesExactlyTheThreeLinesTyped) {
    TempWorkDir dir;
    write_file("TITLE.FIL", "old one\r\nold two\r\nold three\r\nold four\r\n");
    // The first line is refused and asked again, so four typed lines give three titles. The empty
    // line is a valid answer, and the quotes and outer blanks must reach the file unchanged.
    const EditorRun run = run_editor(line_25 + "\n" + line_24 + "\n\n  Boston, MA \"02101\" \n");
    EXPECT_FALSE(run.ended_input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(read_file("TITLE.FIL"), line_24 + "\r\n\r\n  Boston, MA \"02101\" \r\n");
    EXPECT_EQ(count_of(run.output, "Too long!"), 1);
    EXPECT_EQ(count_of(run.output, "Accepted!"), 3);
    EXPECT_EQ(count_of(run.output, "Enter first line."), 2);  // asked again after "Too long!"
}

// The limit counts characters: 24 letters of any script are accepted, 25 are too long.
TEST(TitleEditor, LettersOfAnyScriptCountAsOneCharacterEach) {
    TempWorkDir dir;
    const std::string greek_24 = "Αστρολογικό Γραφείο Νίκη";   // 24 characters, 45 bytes
    const std::string greek_25 = "Αστρολογικό Γραφείο Νίκης";
    // Counted in bytes, the accepted Greek line would be refused too, since its letters take two
    // bytes each.
    const EditorRun run = run_editor(greek_25 + "\n" + greek_24 + "\nУл. Пушкина, д. 10\n東京都渋谷区\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(count_of(run.output, "Too long!"), 1);
    EXPECT_EQ(read_file("TITLE.FIL"), greek_24 + "\r\nУл. Пушкина, д. 10\r\n東京都渋谷区\r\n");
}

// The wheel refuses a title file with a control character, so the editor never writes one.
TEST(TitleEditor, ALineWithAControlCharacterIsAskedAgain) {
    TempWorkDir dir;
    // The tab and the escape character each cause one refusal, so the first prompt appears three
    // times before the valid line.
    const EditorRun run = run_editor("Astro\tServices\n\x1b[1mBold\nAstro Services\nA\nB\n");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = output_lines(run.output);
    // Entries 0 to 23 are blank, 24 to 26 hold the introduction and 27 the first prompt, so the
    // reply to the first typed line is at 28.
    EXPECT_EQ(lines[28], std::string(27, ' ') + std::string(31, ' ') + "Not printable!");
    EXPECT_EQ(lines[29], std::string(28, ' ') + "Enter first line.");
    EXPECT_EQ(count_of(run.output, "Not printable!"), 2);
    EXPECT_EQ(count_of(run.output, "Enter first line."), 3);
    EXPECT_EQ(read_file("TITLE.FIL"), "Astro Services\r\nA\r\nB\r\n");
}

TEST(TitleEditor, TextsAtTheirColumns) {
    TempWorkDir dir;
    const EditorRun run = run_editor("Astro Services\n" + line_25 + "\nA\nB\n");
    const std::vector<std::string> lines = output_lines(run.output);
    // The entries below are read without a bounds check, so a short output must stop the test
    // here.
    ASSERT_GT(lines.size(), 40u);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "") << i;
    EXPECT_EQ(lines[24], "    This program allows the user to enter or alter the name and address at");
    EXPECT_EQ(lines[25], "    the top of each chart wheel.  You are limited to three lines with each");
    EXPECT_EQ(lines[26], "                   no more than 24 characters per line.");
    EXPECT_EQ(lines[27], std::string(28, ' ') + "Enter first line.");
    // The cursor waits at column 28; the typed line itself is not echoed by the script.
    EXPECT_EQ(lines[28], std::string(27, ' ') + std::string(31, ' ') + "Accepted!");
    EXPECT_EQ(lines[29], std::string(28, ' ') + "Enter second line.");
    EXPECT_EQ(lines[30], std::string(27, ' ') + std::string(31, ' ') + "Too long!");
    EXPECT_EQ(lines[31], std::string(28, ' ') + "Enter second line.");
    EXPECT_EQ(lines[33], std::string(28, ' ') + "Enter third line.");

    const std::size_t written = run.output.find("File being written\n\n");
    ASSERT_NE(written, std::string::npos);
    // The tail counts from the "File being written" line: entry 0 is that line, 1 is blank, 2 to 4
    // are the titles, 5 is blank and 6 is the closing word.
    const std::vector<std::string> tail = output_lines(run.output.substr(written));
    ASSERT_EQ(tail.size(), 7u);
    EXPECT_EQ(tail[2], std::string(27, ' ') + "Astro Services");
    EXPECT_EQ(tail[3], std::string(27, ' ') + "A");
    EXPECT_EQ(tail[4], std::string(27, ' ') + "B");
    EXPECT_EQ(tail[5], "");
    EXPECT_EQ(tail[6], std::string(31, ' ') + "Finished");
    EXPECT_EQ(read_text_lines("TITLE.FIL"), (std::vector<std::string>{"Astro Services", "A", "B"}));
}

TEST(TitleEditor, EndOfInputBeforeTheThirdLineLeavesTheOldFile) {
    const std::string old = "old one\r\nold two\r\nold three\r\n";
    // The scripts stop after none, one or two accepted lines. The last also has a third line, but
    // it is too long, so the editor asks again and finds no more input.
    for (const std::string& script : {std::string(), std::string("one\n"), std::string("one\ntwo\n"),
                                      std::string("one\ntwo\n") + line_25 + "\n"}) {
        // Each script gets its own directory and old file, so one run cannot hide what another
        // did.
        TempWorkDir dir;
        write_file("TITLE.FIL", old);
        const EditorRun run = run_editor(script);
        EXPECT_TRUE(run.ended_input) << script;
        EXPECT_EQ(read_file("TITLE.FIL"), old);
        EXPECT_EQ(run.output.find("File being written"), std::string::npos);
    }
}

TEST(TitleEditor, ProgramEndsWithStatusOneAtEndOfInput) {
    TempWorkDir dir;
    write_file("TITLE.FIL", "keep\r\n");
    const std::string program = binary_path("bin/QXTITLE");
    if (!file_present(program)) GTEST_SKIP() << "QXTITLE is not built";
    write_file("input.txt", "one\ntwo\n");
    // Only standard output is redirected, so the message checked below must be printed there and
    // not on standard error.
    const int status = std::system((program + " < input.txt > output.txt").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // Here the program itself must turn the end of input into an exit status, where the tests
    // above see EndOfInput leave the function.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(read_file("TITLE.FIL"), "keep\r\n");
    EXPECT_NE(read_file("output.txt").find(std::string(end_of_input_message)), std::string::npos);
}
