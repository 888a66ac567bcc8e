#pragma once
// The series of the Sun, the Moon and the inner planets, and Kepler's equation for the orbital
// elements, in the order compute_positions calls them.
#include "astronomy/body_records.h"

// Kepler's equation by ten fixed iterations; writes heliocentric index k and, for k = 1, the
// double Kepler longitude of the Sun.
void planet_from_elements(const OrbitalElements& elements, int k, BodyPositions& out);
// Mercury (index 2), Venus (3), Mars (4): elements from their polynomials in T, then Kepler.
void inner_planet(int k, const Instant& instant, BodyPositions& out);
void lunar_arguments(const Instant& instant, BodyPositions& out);
void sun_position(const Instant& instant, BodyPositions& out);
void moon_position(const Instant& instant, BodyPositions& out);
// The last step of the Moon: a negative single value brings both up by 360, then both reduce.
void reduce_moon_longitude(float& moon_single, double& moon_double);
