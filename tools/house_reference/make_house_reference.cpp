// Prints the known-value charts of tests/astronomy/houses_test.cpp, as rows of its tables: for two
// charts, the twelve cusps of every house system and the four angles, from the Swiss Ephemeris
// house routine swe_houses_armc (double precision), given the RAMC, the latitude and the
// obliquity the test gives the suite's own routines.
//   build/bin/make_house_reference
#include <cstdio>

#include <swephexp.h>

#include "common/calendar.h"

namespace {

struct Chart {
    double ramc;          // degrees
    double latitude;      // degrees, north positive
    const char* written;  // the latitude as the test writes it: south as 360 minus the value
};

// The library's letters for the suite's systems 1 Koch to 8 Porphyry; its X (meridian houses)
// starts from the East Point as the suite's Meridian system does.
const char system_letters[] = "KPRCXTEO";

}  // namespace

int main() {
    // The obliquity of 1950 (T = 0.5), single precision as the chart computation holds it.
    const double epsilon = static_cast<double>(mean_obliquity(0.5).epsilon);
    const Chart charts[] = {{123.0, 51.5, "51.5f"}, {250.0, -33.87, "360.0f - 33.87f"}};
    char version[256] = {};
    std::printf("// obliquity %.7f, Swiss Ephemeris %s\n", epsilon, swe_version(version));
    for (const Chart& chart : charts) {
        double angles[10] = {};
        for (int system = 1; system <= 8; ++system) {
            double cusps[13] = {};
            if (swe_houses_armc(chart.ramc, chart.latitude, epsilon, system_letters[system - 1], cusps,
                                angles) != 0) {
                std::fprintf(stderr, "no cusps for system %d at RAMC %g\n", system, chart.ramc);
                return 1;
            }
            std::printf("    {%d, %.1ff, %s,\n     {", system, chart.ramc, chart.written);
            for (int k = 1; k <= 12; ++k)
                std::printf("%s%.5f", k == 1 ? "" : k == 7 ? ",\n      " : ", ", cusps[k]);
            std::printf("}},\n");
        }
        // Ascendant, Midheaven, Vertex, East Point (the library's equatorial ascendant).
        std::printf("    {%.1ff, %s, {%.5f, %.5f, %.5f, %.5f}},\n", chart.ramc, chart.written, angles[0],
                    angles[1], angles[3], angles[4]);
    }
    return 0;
}
