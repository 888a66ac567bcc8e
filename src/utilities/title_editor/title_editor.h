#pragma once
// QXTITLE: the three title lines of the chart wheel, typed anew and written to TITLE.FIL. The old
// file is replaced only after all three lines are accepted, so an interrupted run leaves it as
// it was. A line longer than 24 characters, or one holding a control character, is asked again.
#include "common/console.h"

// Runs the dialog and writes the file; returns the exit status. The end of input at a line
// throws EndOfInput before anything is written.
int run_title_editor(Console& console);
