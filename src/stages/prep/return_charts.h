#pragma once
// The return charts a job asks for: for each solar and lunar return of its period, the chart of
// that moment at the birth place (or the place the job gives) saved in the working directory as
// a natal data file and a chart file, NAME.NAT and NAME.CHT, which any later job can use as its
// chart. The natal data hold the moment as job entry would: the Universal Time date and clock
// time to the second, zone UT, the delta T of that date; so the chart is the one job entry and
// the computation stage make of the same data typed by hand.
#include <string>
#include <vector>

#include "common/outcome.h"
#include "common/state_block.h"
#include "formats/natal_data_file.h"

struct ReturnMoment;

// The natal data of a return chart for the job's chart in the block.
NatalData return_natal_data(const StageStateBlock& block, const ReturnMoment& moment);

// The return charts of the job in the block: their chart file names in time order, each written
// with its natal data file when write is true; a failure says why one cannot be found or written.
Outcome<Done> make_return_charts(const StageStateBlock& block, bool write, std::vector<std::string>& chart_files);
