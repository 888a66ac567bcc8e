// The yardstick of the whole-run benchmarks: a process that computes complete year files and
// nothing else, as the computation stage makes them (the year initialised, then filled fourteen
// days at a time), in the current directory, which holds the planet tables.
// usage: year_file_alone FIRST_YEAR [LAST_YEAR]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "stages/calc/ephemeris_files.h"
#include "common/console.h"
#include "common/files.h"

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
        if (file_present(complete_ephemeris_name(static_cast<int16_t>(year)))) continue;
        EphemerisWork work;
        if (const Outcome<Done> made = complete_ephemeris_year(static_cast<int16_t>(year), console, work); !made) {
            std::fprintf(stderr, "%s\n", made.message.c_str());
            return 1;
        }
    }
    return 0;
}
