#pragma once
// The frame of the two table editors: the standard command line, the working directory's lock
// held for the whole run, and input ending at a question told to the operator as status 1.
#include "common/console.h"
#include "common/program_about.h"

int run_utility_program(const ProgramAbout& about, int argc, char** argv, int (*edit)(Console&));
