#pragma once
// The sidereal offset (synetic vernal point) in degrees at an instant: added to a tropical
// longitude it gives the sidereal one; its change between two instants is the precession and
// nutation accumulated between them. The job interpreter (natal instant) and the report stage
// (each transit day) both use this one routine.
double sidereal_offset(double julian_day);
