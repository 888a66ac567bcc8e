#pragma once
// The banner of job entry: a box of 79 columns with the product title, and the keys it waits for.
#include <string>
#include <vector>

#include "common/console.h"
#include "formats/ephemeris_mode.h"

// In precise mode the box names the ephemeris the working directory uses.
std::vector<std::string> banner_lines(EphemerisMode mode = EphemerisMode::classic);
void show_banner(Console& console);
