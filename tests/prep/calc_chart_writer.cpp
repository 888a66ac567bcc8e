/*
 * Copies a ChartSpec into the computation stage's NatalData and NatalChartValues and passes both
 * to write_chart_file, so that a test can have a chart file made by that stage's own writer.
 */
#include "tests/prep/calc_chart_writer.h"

#include "calc/chart_file.h"
#include "calc/natal_data.h"

bool write_chart_with_calc_writer(const std::string& name, const ChartSpec& c) {
    NatalData data;
    data.name = c.name;
    data.place = c.place;
    data.month = c.month;
    data.day = c.day;
    data.year = c.year;
    data.clock_time = c.time;
    data.am_pm = c.am_pm;
    data.zone_abbreviation = c.zone;
    data.zone_hours = c.zone_hours;
    data.latitude = c.latitude;
    data.longitude = c.longitude;
    NatalChartValues chart;
    chart.sun = c.sun;
    chart.moon = c.moon;
    // The spec's arrays start at 0: positions[0] is slot 3 and positions[13] is slot 16, because
    // the sun and moon travel in members of their own.
    for (int slot = 3; slot <= 16; ++slot) chart.positions[slot] = c.positions[slot - 3];
    for (int k = 1; k <= 12; ++k) chart.cusps[k] = c.cusps[k - 1];
    chart.julian_day = c.julian_day;
    chart.local_sidereal_time = c.lst;
    chart.st0 = c.st0;
    chart.chart_carry_word = c.carry;
    chart.svp = 335.9;
    chart.chart_flags = c.flags;
    return write_chart_file(name, data, chart);
}
