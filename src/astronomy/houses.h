#pragma once
// House systems and chart angles: ecliptic longitudes in degrees, single precision for the
// chart's own values; a precise chart computes the same systems in double.
#include <array>

#include "astronomy/positions.h"
#include "common/calendar.h"

enum HouseSystem : int {
    house_koch = 1, house_placidus = 2, house_regiomontanus = 3, house_campanus = 4,
    house_meridian = 5, house_topocentric = 6, house_equal = 7, house_porphyry = 8
};

// Index 0 is a work slot (Vertex, East Point); 1..12 the house cusps.
using CuspList = std::array<float, 13>;

struct HouseWork {
    float ramc = 0;      // degrees
    float latitude = 0;  // degrees, north as is, south as 360 minus the value
    Obliquity obliquity;
    float ascensional_difference = 0;  // AD of the Midheaven, degrees
    float semi_arc = 0;                // SA = AD + 90
    float ramc_minus_ad = 0;
    float placidus_k = 0;              // -tan(latitude) x tan(obliquity)
    CuspList cusps{};
    CuspList hour_offset{};  // h(k), degrees
    CuspList pole{};         // p(k), degrees
};

// The auxiliary values computed once per chart.
HouseWork house_work(float ramc, const Obliquity& obliquity, float latitude);
void cusp_from_circle(HouseWork& work, int k);
float cusp_from_oblique_ascension(const HouseWork& work, float oblique_ascension, float pole);
float longitude_from_ra(const HouseWork& work, float right_ascension);
// False when the secant iteration does not settle within 50 steps or leaves finite values.
bool placidus_semi_arc(const HouseWork& work, int k, float& cusp);
// Ascendant, Midheaven, Vertex, East Point, Pars Fortuna (slots 12..16) and cusps 1, 4, 7, 10.
void chart_angles(HouseWork& work, PositionList& positions);

struct HouseOutcome {
    int system_used = 0;     // the system asked for, or Porphyry after a fallback
    bool fell_back = false;  // Koch or Placidus could not serve the latitude
};
// Cusps 7..12 by the system's routine, then 1..6 as their opposites.
HouseOutcome house_cusps(HouseWork& work, int system);

// A precise chart's angles and cusps: the same systems, every value in double and the Placidus
// iteration run until it settles. Inputs in degrees: RAMC, the true obliquity and the latitude
// as the natal data hold it (south as 360 minus the value).
struct PreciseHouses {
    double ascendant = 0, midheaven = 0, vertex = 0, east_point = 0;  // degrees
    Table<double, 12> cusps;                                          // degrees
    HouseOutcome outcome;
};
PreciseHouses precise_houses(double ramc, double obliquity, double latitude, int system);
