/*
 * Answers command-line requests that need no editor, then takes the directory lock, runs the
 * editor while holding it and turns the outcome into the exit status.
 */
#include "aspect_editor/editor.h"
#include "common/console.h"
#include "common/files.h"
#include "common/program_about.h"
#include "common/run_lock.h"

namespace {

const ProgramAbout about = {
    "QXASPECT", "",
    "Aspect table editor: shows the aspect table ASPECT.DAT of the current directory\n"
    "and lets you add, delete and change aspects (name, angle, orb, quality) before\n"
    "it is written back. A missing table is first written with the default aspects.\n",
    "",
    "  0  the table was written, or the editor was left without writing\n"
    "  1  ASPECT.DAT could not be written, input ended at a question, or another\n"
    "     program of the suite is running in the directory (nothing was changed)\n"};

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = answer_command_line(about, argc, argv)) return *status;
    treat_file_size_limit_as_full_disk();
    Console console = standard_console();
    // Held until the program ends: no other program of the suite works in the directory meanwhile.
    const RunLock lock = lock_working_directory();
    if (!lock.held()) {
        show_line(console, lock.refusal);
        return 1;
    }
    // Input that runs out at a question arrives here as an exception, from however deep in the
    // editor it was thrown. The message starts on a fresh line if the question left the cursor in
    // mid-line.
    try {
        return run_aspect_editor(console);
    } catch (const EndOfInput&) {
        if (console.column != 1) show_line(console);
        show_line(console, end_of_input_message);
        return 1;
    }
}
