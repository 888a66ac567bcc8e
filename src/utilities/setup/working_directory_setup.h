#pragma once
// Preparing a working directory from the data the suite ships. The data folder holds one folder
// per kind of data (planet tables, compiled delineation files, default files, ...) and may hold
// files of its own; every one of these files is copied into the working directory, replacing an
// older copy, except the files of the folder "defaults" (the aspect table and any other file the
// operator edits), which are copied only where the working directory has none or an empty one.
// Documentation (*.md) stays out.
#include <filesystem>
#include <string>
#include <vector>

#include "common/outcome.h"

struct PreparedFiles {
    std::vector<std::string> copied;  // file names, in the order copied
    std::vector<std::string> kept;    // operator's files left as they were
};

// The files copied and kept, or why the directory could not be prepared.
Outcome<PreparedFiles> prepare_working_directory(const std::filesystem::path& data_dir,
                                      const std::filesystem::path& working_dir);

// The shipped data beside the programs: the folder of the running program, then the data
// folder's path relative to it (the same in the build tree and in an installation).
std::filesystem::path shipped_data_directory(const std::filesystem::path& program_dir,
                                             const std::string& data_from_program_dir);
