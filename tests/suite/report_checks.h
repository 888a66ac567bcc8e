#pragma once
// Checks shared by the whole-run tests: the layout of every report page, the interpretation texts
// under the phenomena against the delineation files, and the printed positions against the
// natal chart and an independent Sun.
#include <map>
#include <string>
#include <vector>

#include "tests/suite/printed_report.h"

// 60 lines, the title from column 1 and "Page" with the number right-aligned in 3 characters from
// column 73, the foot line "Skyledger, " with its date and the notice from column 50.
void expect_report_page_layout(const PrintedPage& page, const std::string& title);

// Page numbers 1, 2, 3 ... and foot dates that never go back.
void expect_pages_in_order(const PrintedReport& report);

// Every exact transit-natal aspect and every ingress carries the records of its delineation file
// that the addressing reaches, with the quality of the default aspect table; entering and leaving
// entries carry none. Returns the number of texts checked.
int expect_interpretations_from_files(const PrintedReport& report);

// Every transit-natal aspect to natal points 1 to 11 has the transiting body at the natal
// position (as the wheel prints it) plus or minus the aspect angle, within the arc minutes given.
// Returns the number of aspects checked.
int expect_aspects_match_wheel(const PrintedReport& report, const std::map<std::string, double>& natal,
                               double tolerance_minutes);

// Every position of the transiting Sun in the report matches the independent Sun at the printed
// instant (zone hours west, delta T), shifted by the sidereal offset for a sidereal report.
// Returns the number of Sun positions checked.
int expect_sun_positions(const PrintedReport& report, double zone_hours_west, double delta_t_seconds,
                         bool sidereal);

// Every exact transit-transit aspect prints the two bodies at exactly the aspect angle apart
// (the higher-numbered body takes the other's degrees and minutes). Returns the number checked.
int expect_transit_pairs_exact(const PrintedReport& report);

// The angle of an aspect of the default aspect table by its printed name.
double default_aspect_angle(const std::string& aspect);
