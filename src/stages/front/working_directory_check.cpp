#include "stages/front/working_directory_check.h"

#include <cstdio>

#include "formats/working_directory_files.h"

std::string unprepared_directory_message(const std::vector<std::string>& missing) {
    if (missing.empty()) return {};
    std::string what = missing.front() + " is missing";
    if (missing.size() == 2) what += " (and 1 other data file)";
    if (missing.size() > 2) what += " (and " + std::to_string(missing.size() - 1) + " other data files)";
    return "QXFRONT: this directory is not a prepared working directory:\n" + what + ".\n"
           "Prepare it with 'QXSETUP .' (in the source tree: ./qx setup DIR), then start\n"
           "QXFRONT again. Nothing was written.\n";
}

bool working_directory_ready() {
    const std::string message = unprepared_directory_message(missing_prepared_files());
    if (message.empty()) return true;
    std::fputs(message.c_str(), stderr);
    return false;
}
