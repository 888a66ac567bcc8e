#pragma once
// A job of job entry as the job control file holds it (formats/job_control_file.h): job entry
// keeps the zone hours positive west, as its time zone routine gives them; the record holds them
// positive east.
#include <string>
#include <vector>

#include "formats/job_control_file.h"
#include "front/job.h"

JobRecord job_record(const Job& job);
std::vector<std::string> job_lines(const Job& job);
bool append_job(const Job& job);
