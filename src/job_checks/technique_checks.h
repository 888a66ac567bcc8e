#pragma once
// The progressions, directions and returns of a job and the place its return charts are cast
// for: the place built from its checked items (the name as the birth place's, the coordinates as
// items 8 and 9), and the request put into the job's two entries after its 13.
#include <string_view>

#include "formats/job_control_file.h"
#include "formats/technique_request.h"
#include "job_checks/checked.h"
#include "job_checks/place_checks.h"

// The place of returns named as typed (24 characters at most, no control character), at the
// coordinates checked as the natal dialog checks them. A latitude of 0 degrees south is the
// equator, kept as 0.
Checked<ReturnPlace> check_return_place(std::string_view name, const Coordinate& latitude, const Coordinate& longitude);

// The request into the job's two entries: its words, and the return place's line when it has a
// place; both empty, so that neither is written, for a request of nothing.
void put_techniques(JobRecord& job, const TechniqueRequest& request);
// The request the job's entries hold; nothing asked when they hold none or cannot be read.
TechniqueRequest techniques_of(const JobRecord& job);
