#pragma once
// The day search of the precise mode: the transit-natal, transit-transit and ingress searches of
// the classic search, in their order and with their tests, every value in double: the separations
// from the bodies' tracks (stages/report/precise_timing.h), the natal points and cusps at full
// precision. A day in which a separation turns is searched in its pieces, so both crossings of a
// threshold near a station are found, and a turn that grazes a threshold is settled on the
// ephemeris; every crossing is timed on the ephemeris and never moved to a day's end.
#include <string>

#include "common/console.h"
#include "common/outcome.h"
#include "common/state_block.h"
#include "formats/format_file.h"
#include "stages/report/ephemeris_window.h"
#include "stages/report/precise_timing.h"

namespace report {

// The searches of the current day, appending to the pending phenomena of the block (no sort).
// The context holds the day's working natal points (start_precise_day). The message when the year
// file lacks the day or the ephemeris could not serve an instant (the context keeps the first).
Outcome<Done> search_day_precisely(StageStateBlock& block, Console& console, const DayWindow& window,
                          const PairSelections& selections, const std::string& reported_date_text,
                          PreciseContext& context);

}  // namespace report
