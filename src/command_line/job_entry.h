#pragma once
// The job of a command line made as job entry makes it: each value is answered to the dialog's
// own question, so it passes the same checks, and the natal data, format and job control files
// are written as the dialog writes them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "command_line/job_request.h"
#include "common/console.h"

namespace command_line {

struct Refusal {
    int status = exit_bad_input;
    std::string message;
};

// Answers one of job entry's questions with the given lines; a refusal carries the dialog's
// message (or the question it went on to ask), prefixed by what was typed.
std::optional<Refusal> answer_question(const std::string& typed,
                                       const std::vector<std::string>& answers,
                                       const std::function<void(Console&)>& ask,
                                       const std::string& follow_up_option = {});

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
