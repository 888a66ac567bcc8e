/*
 * Builds the refusal for a directory that lacks prepared files and prints it on standard error;
 * the list is passed in, so the check itself reads no directory.
 */
#include "stages/front/working_directory_check.h"

#include <cstdio>

#include "formats/working_directory_files.h"

Outcome<Done> check_prepared_directory(const std::vector<std::string>& missing) {
    if (missing.empty()) return done();
    return failure("QXFRONT: this directory is not a prepared working directory:\n" + missing_files_text(missing) +
                   ".\n"
                   "Prepare it with 'QXSETUP .' (in the source tree: ./qx setup DIR), then start\n"
                   "QXFRONT again. Nothing was written.\n");
}

bool working_directory_ready() {
    const Outcome<Done> prepared = check_prepared_directory(missing_prepared_files());
    if (prepared) return true;
    // fputs adds no newline; the message brings its own.
    std::fputs(prepared.message.c_str(), stderr);
    return false;
}
