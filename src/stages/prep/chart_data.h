#pragma once
// Loading the chart data: the two 128-byte records of a chart file into the natal fields of the
// stage state block.
#include <string>

#include "common/outcome.h"
#include "common/state_block.h"

// Fills the natal fields from the chart file, turns off the precession correction for a
// sidereal chart and computes the natal sidereal offset. The chart file reader's message when
// the file is missing, short or damaged; the block is then unchanged.
Outcome<Done> load_chart_data(const std::string& chart_file_name, StageStateBlock& block);

// Whether a chart file was computed in precise mode (bit 11 of its flags word); the chart file
// reader's message for a file that cannot be read or is damaged.
Outcome<bool> chart_file_is_precise(const std::string& chart_file_name);

// A name with its leading and then its trailing blanks removed.
std::string without_outer_blanks(const std::string& text);
