#pragma once
// The job of a command line made as job entry makes it: each option's value goes through the job
// checks of its item, a refused one with a message that names the option and the form it takes;
// the job record and the natal data are built from the checked values as the dialog builds them,
// and the natal data, format and job control files are written as the dialog writes them.
#include <optional>
#include <string>
#include <vector>

#include "command_line/job_request.h"

namespace command_line {

// Checks every value, then writes the job's files in the working directory: the temporary
// files a stopped run left are deleted, the natal data and format files are written or copied
// in, and the job control file is made anew holding this one job. Paths in the request are
// absolute.
std::optional<Refusal> enter_job(const JobRequest& request);

// Whether birth data given as options take anything from the atlas: the zone of the place
// ("atlas") or a latitude given as the number of a listed place (or left empty, the first
// place). Only then is the atlas read.
bool answers_take_a_place(const BirthOptions& birth);

// A file name of the working directory as the dialog takes it: upper case, a plain name, the
// extension (one of extensions) dropped. Empty when it is no such name.
std::string plain_name(const std::string& typed, const std::vector<std::string>& extensions);

}  // namespace command_line
