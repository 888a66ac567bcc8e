#pragma once
// The search of one day for phenomena: transit-natal and transit-transit aspects, entering and
// leaving their orbs, and ingresses into the natal houses; each timed to the local minute and
// appended to the pending phenomena of the stage state block.
#include <cstdint>
#include <string>

#include "common/console.h"
#include "common/outcome.h"
#include "common/state_block.h"
#include "common/table.h"
#include "formats/event_journal.h"
#include "formats/format_file.h"
#include "stages/report/ephemeris_window.h"
#include "stages/report/local_minute.h"

namespace report {

struct PreciseContext;

inline constexpr int pending_limit = 100;

// The selections of the format file named in the block (formats/format_file.h); the
// transit-transit part only when the block asks for transit-transit delineation.
Outcome<PairSelections> read_pair_selections(const StageStateBlock& block);
bool read_pair_selections(const StageStateBlock& block, PairSelections& selections);

// Four separations for days d - 1 to d + 2, D2 belonging to the start of day d.
struct SeparationSeries {
    float d1 = 0, d2 = 0, d3 = 0, d4 = 0;
};
// Normalises the four differences so that D2 lies in 0 ... 360 and the others follow it.
SeparationSeries normalised_series(float d1, float d2, float d3, float d4);

// Whether the separation passes the threshold during day d: upward when D2 <= threshold < D3,
// downward when D3 < threshold <= D2. The search and its tests share this one predicate. Both
// conditions are formed without branches, since nearly every test of a day fails and its outcome
// is unpredictable.
inline bool crosses(const SeparationSeries& s, bool upward, float threshold) {
    const bool up = (s.d2 <= threshold) & (threshold < s.d3);
    const bool down = (s.d3 < threshold) & (threshold <= s.d2);
    return upward ? up : down;
}
// The fraction of day d at which the separation reaches the threshold.
float crossing_time(const SeparationSeries& s, float threshold);

LocalMinute local_day_and_minute(float p, int day, float hours_from_greenwich, int16_t delta_t);

// A pending phenomenon in its 8-byte form: day, minute, kind * 16 + state, bodies, aspect.
struct Phenomenon {
    int day = 0;
    int minute = 0;
    int kind = 0;   // a PhenomenonKind (formats/event_journal.h): the transits', a sky event's, a technique's
    int state = 0;  // 0 exact, 1 entering, 2 leaving; for an ingress 1 forward, 2 backward
    int body = 0;   // byte 6: the transiting body (the higher-numbered of a transit pair)
    int other = 0;  // byte 7: natal point, lower-numbered transiting body, or house
    int aspect = 0; // byte 8: aspect number, 0 for an ingress
    // Precise mode only: the contact is stationary (bit 3 of byte 5), its minute meaningless.
    bool stationary = false;
};
std::string encode_phenomenon(const Phenomenon& p);
Phenomenon decode_phenomenon(const std::string& entry);

// Appends an entry to the pending phenomena, or, with 100 pending, drops it with the console
// notice naming the day being reported (its date text) and waits for a key.
void append_phenomenon(StageStateBlock& block, Console& console, const Phenomenon& p,
                       const std::string& reported_date_text);

// Exchange sort on the minute, then removal of entries equal in all 8 bytes.
void sort_and_remove_duplicates(StageStateBlock& block);

// Precession correction of the working natal points for the current day.
void correct_working_points(StageStateBlock& block);

// Transit-natal, transit-transit and ingress searches of the current day over the window, then
// sort and duplicate removal. The ingress search runs only for a job with a chart. In precise mode
// the searches are those of stages/report/precise_search.h, whose failure is given back.
Outcome<Done> search_day(StageStateBlock& block, Console& console, const DayWindow& window,
                const PairSelections& selections, const std::string& reported_date_text,
                PreciseContext* precise = nullptr);

}  // namespace report
