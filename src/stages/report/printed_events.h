#pragma once
// What the report records in the event journal, when one is kept: the start of a job's report
// and every phenomenon as it is printed.
#include <string>
#include <vector>

#include "formats/event_journal.h"
#include "common/state_block.h"
#include "stages/report/page_layout.h"
#include "stages/report/transit_search.h"

namespace report {

// At the first start of a job's report (page 1, not resumed); sky_events when it prints them.
void record_report_job(EventJournal& journal, const StageStateBlock& block, bool sky_events = false);

// The texts of a phenomenon line as printed.
struct PrintedLine {
    const std::string& date_text;  // of the day heading it stands under
    const std::string& time_text;  // with the zone abbreviation
    const std::string& text;       // the phenomenon text
    const PrintedTime& at;         // the printed minute, abbreviation and hours of its instant
};
// A journal event with the day, the minute, the printed time and the zone of a line; the caller
// fills in what the line tells.
JournalEvent journal_event_at(const std::string& date_text, const PrintedTime& at, const std::string& time_text);
// A phenomenon just printed, with the interpretation lines printed under it.
void record_printed_event(EventJournal& journal, const StageStateBlock& block, const PrintedLine& line,
                          const Phenomenon& entry, const PhenomenonPositions& positions,
                          const std::vector<std::string>& interpretation);

}  // namespace report
