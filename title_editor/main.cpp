/*
 * Runs the title editor as a program: it answers command-line requests, takes the lock on the
 * working directory, then hands the console to run_title_editor, whose result becomes the exit
 * status.
 */
#include "common/console.h"
#include "common/files.h"
#include "common/program_about.h"
#include "common/run_lock.h"
#include "title_editor/title_editor.h"

namespace {

const ProgramAbout about = {
    "QXTITLE", "",
    "Title editor: asks for the three title lines (24 characters each) printed at\n"
    "the top right of every chart wheel and writes them to TITLE.FIL in the current\n"
    "directory.\n",
    "",
    "  0  TITLE.FIL was written\n"
    "  1  TITLE.FIL could not be written (the old file is unchanged), input ended\n"
    "     at a question, or another program of the suite is running in the directory\n"};

}  // namespace

int main(int argc, char** argv) {
    // A status here ends the program before the lock is taken, so this works while another program
    // holds the directory.
    if (const std::optional<int> status = answer_command_line(about, argc, argv)) return *status;
    treat_file_size_limit_as_full_disk();
    Console console = standard_console();
    // Held until the program ends: no other program of the suite works in the directory meanwhile.
    const RunLock lock = lock_working_directory();
    if (!lock.held()) {
        show_line(console, lock.refusal);
        return 1;
    }
    try {
        return run_title_editor(console);
    } catch (const EndOfInput&) {
        // Input that ends behind a prompt leaves the column past 1; the empty line puts the
        // message on a line of its own.
        if (console.column != 1) show_line(console);
        show_line(console, end_of_input_message);
        return 1;
    }
}
