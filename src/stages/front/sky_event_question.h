#pragma once
// The sky events of a new format file, asked only by job entry started with --sky-events, so that
// an answers file written for the dialog without them is read question by question as before.
#include <string>

#include "common/console.h"
#include "formats/sky_event_options.h"
#include "stages/front/job.h"

// After the selection check of a new format file: whether its reports print sky events, and
// whether Uranus, Neptune and Pluto count for the void-of-course Moon.
SkyEventChoice ask_sky_events(Console& console);

// The review's line on the sky events of the job's format file: shown when the file asks for them
// or job entry asks about them; empty otherwise.
std::string sky_event_review_line(const FrontSession& session);
