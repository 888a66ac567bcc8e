#pragma once
// The dialog reads dates, times, latitudes and longitudes with the job checks' number-group parser.
#include "job_checks/number_groups.h"
