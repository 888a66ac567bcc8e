// The yardstick of the whole-run benchmarks: a process that computes complete year files and
// nothing else, as the computation stage makes them (the year initialised, then filled fourteen
// days at a time), in the current directory, which holds the planet tables.
// usage: year_file_alone FIRST_YEAR [LAST_YEAR]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/ephemeris_files.h"
#include "common/calendar.h"
#include "common/console.h"
#include "common/files.h"

namespace {

bool complete_year(int16_t year, Console& console) {
    StageStateBlock block{};
    block.current_year = year;
    block.leap_year = leap_year_of(year);
    block.ephemeris_file_name = partial_ephemeris_name(year);
    EphemerisWork work;
    bool ok = initialise_ephemeris_year(block, console, work);
    const int days = 365 + block.leap_year;
    for (int day = 3; ok && block.ephemeris_file_name != complete_ephemeris_name(year);
         day += ephemeris_window_days) {
        block.current_day = static_cast<int16_t>(std::min(day, days));
        block.first_day = block.current_day;
        ok = fill_ephemeris_window(block, console, work);
    }
    if (!ok) std::fprintf(stderr, "%s\n", work.failure.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: year_file_alone FIRST_YEAR [LAST_YEAR]\n");
        return 2;
    }
    const int first = std::atoi(argv[1]);
    const int last = argc > 2 ? std::atoi(argv[2]) : first;
    if (first < 1800 || last > 2100 || last < first) {
        std::fprintf(stderr, "years from 1800 to 2100, the first not after the last\n");
        return 2;
    }
    Console console = standard_console();
    for (int year = first; year <= last; ++year) {
        if (file_exists(complete_ephemeris_name(static_cast<int16_t>(year)))) continue;
        if (!complete_year(static_cast<int16_t>(year), console)) return 1;
    }
    return 0;
}
