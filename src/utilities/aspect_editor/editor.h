#pragma once
// QXASPECT, the aspect table editor: loads ASPECT.DAT (writing the default file where it is
// missing, empty or not in the expected form), then lists, adds, deletes and changes aspects
// until the operator finishes (file rewritten) or abandons (file left as it is).
#include "common/console.h"

// Returns the exit status. The end of input at a question throws EndOfInput, before anything
// is written.
int run_aspect_editor(Console& console);
