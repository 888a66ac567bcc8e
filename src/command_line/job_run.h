#pragma once
// QXJOB's run: the job entered, the stages run in the working directory from the job
// interpreter on, and the files asked for written from what the run printed.
#include <iosfwd>
#include <vector>
#include <string>

#include "command_line/job_request.h"

namespace command_line {

// The whole command: arguments after the program name; returns the exit status. Messages go to
// errors; the help and version texts to out.
int run_command(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace command_line
