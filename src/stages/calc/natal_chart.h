#pragma once
// The natal chart: birth data from the natal data file, positions, angles and cusps for the birth
// instant, the sidereal shift, the chart file, and the natal fields of the stage state block.
#include <string>

#include "stages/calc/chart_file.h"
#include "formats/natal_data_file.h"
#include "astronomy/planet_tables.h"
#include "common/console.h"
#include "common/outcome.h"
#include "formats/ephemeris_mode.h"
#include "common/state_block.h"

// The clock hour on the 24-hour clock: "AM" with h >= 12 takes 12 off, "PM" with h < 12 adds 12;
// any other marker leaves the hour as read.
float clock_hour_of(float clock_time, const std::string& am_pm);
// The synetic vernal point in degrees (double): added to a tropical longitude, the sidereal one.
double synetic_vernal_point(double t, double t_squared, double nutation_longitude);

// Computes the chart for the natal data into chart; a failure says why it cannot be served.
// fallback_notice is set when the chart had to use Porphyry houses. In precise mode the positions,
// sidereal time, obliquity and daily motions come from the precise ephemeris, and the angles and
// cusps from the suite's house systems computed in double.
Outcome<Done> natal_chart_values(const NatalData& data, int16_t chart_carry_word, PlanetTableReader& reader,
                                 NatalChartValues& chart, std::string& fallback_notice,
                                 EphemerisMode mode = EphemerisMode::classic);
// The whole sequence: reads the natal data file of the block's chart file, computes the chart,
// writes the chart file and fills the natal fields of the block.
Outcome<Done> compute_natal_chart(StageStateBlock& block, Console& console, PlanetTableReader& reader);
