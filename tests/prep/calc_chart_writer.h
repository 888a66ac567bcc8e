#pragma once
// The computation stage's own chart file writer, fed with a chart stated as the job
// interpreter's tests state one. Kept apart from the tests that include the interpreter's
// headers, since both sides name their record length.
#include <string>

#include "tests/prep/builders.h"

bool write_chart_with_calc_writer(const std::string& name, const ChartSpec& chart);
