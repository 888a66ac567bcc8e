#pragma once
// Positions worked out apart from the suite's own routines, to check printed positions and times
// against: a low-precision apparent Sun (good to about 0.01 degree), the Julian day of a civil
// date, and the printed position texts turned back into degrees.
#include <map>
#include <optional>
#include <string>
#include <vector>

// Julian day of a Gregorian date and a time of day in hours (on the scale the time is given in).
double civil_julian_day(int year, int month, int day, double hours);
// Apparent geocentric longitude of the Sun, degrees 0 to 360, mean equinox of date, for a Julian
// day on the Terrestrial Time scale.
double apparent_sun_longitude(double julian_day_tt);
// The sidereal offset without the nutation term (which stays within 0.005 degree).
double sidereal_offset_without_nutation(double julian_day);

// ' 5Ar07', '23Pi59 R', '24GE10' (the wheel's upper-case signs) as degrees; nothing when the
// text is not a position.
std::optional<double> position_degrees(const std::string& text);
// Smallest difference of two longitudes, degrees, 0 to 180.
double angular_distance(double a, double b);

// The instant of a report line: its date text ' 3/01/1985', its time text '11:28 AM EST ', the
// hours of the zone west of Greenwich and delta T in seconds, as a Julian day on the TT scale.
double report_instant_tt(const std::string& date_text, const std::string& time_text,
                         double zone_hours_west, double delta_t_seconds);

// The natal points 1 to 11 of a printed wheel page by their two-letter codes ("SU" to "NO").
std::map<std::string, double> wheel_positions(const std::vector<std::string>& wheel_lines);
