#pragma once
// Loading the chart data: the two 128-byte records of a chart file into the natal fields of the
// stage state block.
#include <string>

#include "common/state_block.h"

// Fills the natal fields from the chart file, turns off the precession correction for a
// sidereal chart and computes the natal sidereal offset. False when the file cannot be opened
// or holds less than two records; the block is then unchanged.
bool load_chart_data(const std::string& chart_file_name, StageStateBlock& block);

// Whether a chart file was computed in precise mode (bit 11 of its flags word); false for a file
// that cannot be read.
bool chart_file_is_precise(const std::string& chart_file_name);

// A name with its leading and then its trailing blanks removed.
std::string without_outer_blanks(const std::string& text);
