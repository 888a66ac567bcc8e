#pragma once
// What the report records in the event journal, when one is kept: the start of a job's report
// and every phenomenon as it is printed.
#include <string>
#include <vector>

#include "common/event_journal.h"
#include "common/state_block.h"
#include "report/page_layout.h"
#include "report/transit_search.h"

namespace report {

// At the first start of a job's report (page 1, not resumed).
void record_report_job(EventJournal& journal, const StageStateBlock& block);

// A phenomenon just printed under the day heading date_text, with its printed text and the
// interpretation lines printed under it.
void record_printed_event(EventJournal& journal, const StageStateBlock& block,
                          const std::string& date_text, const Phenomenon& entry,
                          const PhenomenonPositions& positions, const std::string& text,
                          const std::vector<std::string>& interpretation);

}  // namespace report
