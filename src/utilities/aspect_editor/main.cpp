/*
 * Starts the aspect editor by handing run_aspect_editor and the program's descriptive texts to
 * run_utility_program.
 */
#include "common/utility_program.h"
#include "utilities/aspect_editor/editor.h"

namespace {

// The statuses described in the last text include run_aspect_editor's return values, 0 and 1, so a
// change there has to be repeated here.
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

int main(int argc, char** argv) { return run_utility_program(about, argc, argv, run_aspect_editor); }
