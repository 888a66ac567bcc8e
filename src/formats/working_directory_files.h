#pragma once
// The data files a prepared working directory holds before the first job: the aspect table,
// the planet tables of Jupiter to Pluto and the 32 delineation files.
#include <string>
#include <vector>

std::vector<std::string> prepared_directory_files();
// Those of the files that are absent or empty in the current directory. Looking creates and
// deletes nothing.
std::vector<std::string> missing_prepared_files();
// What a refusal says of them: "ASPECT.DAT is missing", followed by " (and 1 other data file)" or
// " (and N other data files)" when more are. At least one file is missing.
std::string missing_files_text(const std::vector<std::string>& missing);
