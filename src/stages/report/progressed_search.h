#pragma once
// Progressions, solar arc directions and returns in the report: each day of the period is
// searched for the moments at which a progressed or directed point reaches an aspect to a natal
// point or enters or leaves its orb of one degree, a progressed body turns, the progressed Moon
// enters a sign or a natal house, the progressed Moon is new or full, or the Sun or the Moon
// returns to its natal place; each is timed like a transit, to the minute of local time, and
// printed among the day's phenomena as one of its own kind (formats/technique_request.h).
#include <optional>
#include <string>
#include <vector>

#include "astronomy/progressions.h"
#include "common/console.h"
#include "common/outcome.h"
#include "common/state_block.h"
#include "formats/technique_request.h"
#include "stages/report/page_layout.h"
#include "stages/report/transit_search.h"

namespace report {

struct TechniqueRun {
    TechniqueRequest request;
    NatalFrame natal;
    PlaceSource source;
    std::vector<ReturnMoment> returns;
    // The places at the end of the day searched last, the start of the next one.
    double cached_at = -1;
    ProgressedPlaces cached_places;
    Table<double, 10> cached_speeds;  // of the progressed bodies, degrees a day of progressed time
};

// The run of the job's techniques; nothing when the job asks for none or has no chart. The reason
// when the returns of the period cannot be found.
Outcome<std::optional<TechniqueRun>> technique_run(const StageStateBlock& block);

// Searches the current day and appends what it finds to the pending phenomena, sorted again with
// them; the reason when the ephemeris cannot serve the day.
Outcome<Done> search_techniques(TechniqueRun& run, StageStateBlock& block, Console& console,
                                const std::string& reported_date_text);

bool valid_technique_entry(const Phenomenon& entry, const StageStateBlock& block);
// The phenomenon line and what is printed under it: the interpretation of an exact aspect or an
// entry into a house, the return chart's houses and its aspects to the natal chart.
void print_technique_phenomenon(ReportPage& page, StageStateBlock& block, TechniqueRun& run,
                                const Phenomenon& entry, const PrintedTime& at);

// The phenomenon text of an entry whose point stands at the given place.
std::string technique_text(const Phenomenon& entry, const PositionText& place, const StageStateBlock& block,
                           const TechniqueRun& run);

}  // namespace report
