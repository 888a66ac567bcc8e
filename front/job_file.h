#pragma once
// The job control file I!FCF: 26 lines per job, for each of the 13 entries its label line and
// its value line, ended by CR LF; no header, no count, no end mark.
#include <string>
#include <vector>

#include "front/job.h"

inline constexpr const char* job_control_file = "I!FCF";

std::vector<std::string> job_lines(const Job& job);
// The file created anew (empty); false on an error.
bool create_job_control_file();
bool append_job(const Job& job);
