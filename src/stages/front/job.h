#pragma once
// What one run of job entry keeps: the job being entered, as the job control file holds it, and
// the two pair selections. Job values carry over from one job to the next: a question not asked
// for a job leaves the previous job's value.
#include "common/table.h"
#include "formats/format_file.h"
#include "formats/job_control_file.h"

struct FrontSession {
    // Hours from Greenwich are kept positive east as the file holds them; the operator types
    // them and the review shows them positive west.
    JobRecord job;
    TransitNatalTable transit_natal{};      // all 0 at the start of the run
    TransitTransitTable transit_transit{};
    int temporary_number = 0;               // shared by the input and format temporary names
    // Job entry started with --sky-events asks for each job whether its report prints the sky
    // events (the job's entry after its 13, formats/sky_event_options.h).
    bool ask_sky_events = false;
};
