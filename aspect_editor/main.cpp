#include "aspect_editor/editor.h"
#include "common/console.h"
#include "common/program_about.h"

namespace {

const ProgramAbout about = {
    "QXASPECT", "",
    "Aspect table editor: shows the aspect table ASPECT.DAT of the current directory\n"
    "and lets you add, delete and change aspects (name, angle, orb, quality) before\n"
    "it is written back. A missing table is first written with the default aspects.\n",
    "",
    "  0  the table was written, or the editor was left without writing\n"
    "  1  ASPECT.DAT could not be written, or input ended at a question\n"};

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = answer_command_line(about, argc, argv)) return *status;
    Console console = standard_console();
    try {
        return run_aspect_editor(console);
    } catch (const EndOfInput&) {
        if (console.column != 1) show_line(console);
        show_line(console, end_of_input_message);
        return 1;
    }
}
