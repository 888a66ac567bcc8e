#pragma once
// Eclipses from the Swiss Ephemeris's own eclipse routines: the next solar eclipse anywhere on
// the Earth and the next lunar eclipse, each at its greatest eclipse, with its type. The library
// takes and gives these instants in Universal Time; here they are Julian days of Terrestrial
// Time, converted with the library's own delta T.
#include <string>

#include "common/outcome.h"

namespace precise {

enum class EclipseType { partial = 1, total = 2, annular = 3, hybrid = 4, penumbral = 5 };

struct EclipseCircumstances {
    double greatest_tt = 0;  // Julian day TT of greatest eclipse
    EclipseType type = EclipseType::partial;
    // Solar: the eclipse magnitude at greatest eclipse (the covered fraction of the Sun's
    // diameter for a partial eclipse, the ratio of the apparent diameters for a central one).
    // Lunar: the umbral magnitude (below 0 for a penumbral eclipse).
    double magnitude = 0;
};

// The first eclipse whose greatest eclipse comes after after_tt, or the reason when the ephemeris
// files cannot serve the dates.
Outcome<EclipseCircumstances> next_solar_eclipse(double after_tt);
Outcome<EclipseCircumstances> next_lunar_eclipse(double after_tt);

}  // namespace precise
