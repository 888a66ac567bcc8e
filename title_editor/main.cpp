#include "common/console.h"
#include "common/program_about.h"
#include "title_editor/title_editor.h"

namespace {

const ProgramAbout about = {
    "QXTITLE", "",
    "Title editor: asks for the three title lines (24 characters each) printed at\n"
    "the top right of every chart wheel and writes them to TITLE.FIL in the current\n"
    "directory.\n",
    "",
    "  0  TITLE.FIL was written\n"
    "  1  TITLE.FIL could not be written (the old file is unchanged), or input ended\n"
    "     at a question\n"};

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = answer_command_line(about, argc, argv)) return *status;
    Console console = standard_console();
    try {
        return run_title_editor(console);
    } catch (const EndOfInput&) {
        if (console.column != 1) show_line(console);
        show_line(console, end_of_input_message);
        return 1;
    }
}
