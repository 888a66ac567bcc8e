#pragma once
// Sky events in the report: the day's events of the sky search (stages/report/sky_search.h) as
// pending phenomena of kinds 4 to 8, sorted in with the day's contacts and printed among them,
// each with its interpretation from the sky event texts (formats/sky_event_texts.h) and its
// record in the event journal. A job asks for them in an entry of the job control file
// (formats/sky_event_options.h); a job that does not is printed as it always was.
//
// The 8 bytes of a pending sky event: day and minute as every entry's; byte 5 the kind x 16 and
// the state; bytes 6 to 8 by kind:
//   4 station        state 1 retrograde, 2 direct; the body; the natal point it stands on or 0
//   5 sign ingress   state 1 forward, 2 backward; the body; the sign entered
//   6 lunation       state 0 New Moon, 1 First Quarter, 2 Full Moon, 3 Last Quarter; the Moon
//   7 eclipse        state 1 total, 2 annular, 3 hybrid, 4 partial solar eclipse, 5 total,
//                    6 partial, 7 penumbral lunar eclipse; the natal point it falls on or 0; the
//                    magnitude in ten-thousandths (solar eclipses) in bytes 7 and 8
//   8 void Moon      state 0; the Moon; the minutes from its beginning to its end in bytes 7, 8
#include <string>

#include "common/console.h"
#include "common/state_block.h"
#include "formats/sky_event_options.h"
#include "stages/report/ephemeris_window.h"
#include "stages/report/sky_search.h"
#include "stages/report/transit_search.h"

namespace report {

struct ReportPage;
struct PrintedTime;

// The sky events a report prints, and the ephemeris it finds them on, for one run of the stage.
struct SkyEventRun {
    bool on = false;
    SkyOptions options;
    SkyEphemeris sky;
};
// From the job's choice and the ephemeris mode of its year file.
SkyEventRun sky_event_run(const StageStateBlock& block);

bool is_sky_entry(const Phenomenon& entry);
bool valid_sky_entry(const Phenomenon& entry);

// The decoded bytes 5 to 8 of a sky entry.
struct SkyEntry {
    SkyKind kind = SkyKind::station;
    int state = 0;
    int body = 0;            // the body whose place the line prints
    int sign = 0;            // sign ingress
    int natal_point = 0;     // station, eclipse: 0 or the natal point it stands on
    int magnitude = 0;       // solar eclipse, ten-thousandths
    int minutes_to_end = 0;  // void Moon
};
SkyEntry sky_entry_of(const Phenomenon& entry);

// The day's sky events appended to the pending phenomena, timed to the local minute as every
// entry is, then sorted in; the ephemeris's message when it cannot serve the day.
Outcome<Done> search_sky_day(StageStateBlock& block, Console& console, SkyEventRun& run,
                             const std::string& reported_date_text);

// The printed line's texts of a sky entry.
std::string sky_event_text(const Phenomenon& entry, const DayWindow& window, const StageStateBlock& block,
                           const ReportPage& page);
std::string sky_event_state_word(const Phenomenon& entry);

// Prints one sky entry of the day being reported with its texts, and records it in the journal.
void print_sky_event(ReportPage& page, StageStateBlock& block, const DayWindow& window,
                     const Phenomenon& entry, const PrintedTime& at);

}  // namespace report
