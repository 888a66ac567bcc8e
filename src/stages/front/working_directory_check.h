#pragma once
// Job entry starts only in a prepared working directory: elsewhere the first job would end, after
// the whole dialog, on a missing aspect table or planet table.
#include <string>
#include <vector>

#include "common/outcome.h"

// Whether none of the files is missing; a failure gives the refusal.
Outcome<Done> check_prepared_directory(const std::vector<std::string>& missing);
// False, after the message on standard error, when the current directory is not prepared.
bool working_directory_ready();
