#pragma once
// Eclipses in the classic mode, from the suite's own positions: the Sun and the Moon from their
// series with the Moon's latitude and distance (astronomy/moon_latitude.h). Greatest eclipse is
// the instant of least geocentric distance of the Moon from the Sun (solar) or from the centre of
// the Earth's shadow (lunar); the type follows from the sizes of the Moon, the Sun and the
// shadows at that instant. The limits of this reckoning are measured against the precise
// ephemeris in the tests and stated in the README.
#include <optional>

#include "astronomy/planet_tables.h"
#include "precise/eclipses.h"

// The eclipse at the New Moon (solar) or Full Moon (lunar) at near_tt (Julian day on the
// ephemeris time scale), or none when the Moon passes too far from the node; the message when a
// planet table cannot serve the instants.
Outcome<std::optional<precise::EclipseCircumstances>> classic_eclipse(double near_tt, bool solar,
                                                                      PlanetTableReader& reader);
