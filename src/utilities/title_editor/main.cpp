/*
 * Passes the title editor's help text and its function run_title_editor to run_utility_program,
 * whose result becomes the exit status, so the values listed in the text must agree with what that
 * call returns.
 */
#include "common/utility_program.h"
#include "utilities/title_editor/title_editor.h"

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

int main(int argc, char** argv) { return run_utility_program(about, argc, argv, run_title_editor); }
