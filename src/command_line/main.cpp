// QXJOB: one transit report job from the command line, without the job entry dialog.
#include <iostream>
#include <string>
#include <vector>

#include "command_line/job_run.h"
#include "common/files.h"

int main(int argc, char** argv) {
    treat_file_size_limit_as_full_disk();
    return command_line::run_command(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
