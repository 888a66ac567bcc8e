#pragma once
// The sky events of one day: the stations of Mercury to Pluto, the sign ingresses of every
// transiting body (the node's and the retrograde re-entries included), the four lunations, the
// eclipses at their greatest eclipse and the beginnings of the void-of-course Moon. Each is timed
// on the sky ephemeris (stages/report/sky_ephemeris.h) to a tenth of a second. A day is searched
// on its own, from its own instants, so a day searched twice gives the same events.
//
// The void-of-course Moon: from the Moon's last exact major aspect (conjunction, sextile, square,
// trine, opposition) with the Sun, Mercury, Venus, Mars, Jupiter or Saturn (and, when asked,
// Uranus, Neptune and Pluto) while it is in a sign, until it enters the next sign. A sign the Moon
// crosses without any such aspect is void from the Moon's entry into it to its entry into the next.
#include <vector>

#include "common/outcome.h"
#include "formats/event_journal.h"
#include "stages/report/sky_ephemeris.h"

namespace report {

// Numbered as the phenomenon kinds of the journal (formats/event_journal.h).
enum class SkyKind {
    station = station_kind,
    sign_ingress = sign_ingress_kind,
    lunation = lunation_kind,
    eclipse = eclipse_kind,
    void_of_course = void_moon_kind
};

enum class StationDirection { retrograde = 1, direct = 2 };
enum class IngressDirection { forward = 1, backward = 2 };
enum class Lunation { new_moon = 0, first_quarter = 1, full_moon = 2, last_quarter = 3 };

struct SkyEvent {
    SkyKind kind = SkyKind::station;
    double instant = 0;    // Julian day on the ephemeris time scale
    int body = 0;          // station, sign ingress: the body; lunation, void: the Moon; eclipse:
                           // the Sun (solar) or the Moon (lunar)
    int state = 0;         // StationDirection, IngressDirection or Lunation; eclipse: EclipseType
    int sign = 0;          // sign ingress: the sign entered, 1 Aries to 12 Pisces
    double longitude = 0;  // of the body at the instant, degrees in the chart's zodiac
    double magnitude = 0;  // eclipse: as precise::EclipseCircumstances gives it
    double until = 0;      // void: the instant the Moon enters the next sign
};

struct SkyOptions {
    bool void_with_outer_planets = false;  // Uranus, Neptune and Pluto count for the void Moon
};

// The events whose instants fall in [start, start + 1) (Julian days on the ephemeris time scale),
// in no particular order; the ephemeris's message when it cannot serve.
Outcome<std::vector<SkyEvent>> sky_events_of_day(SkyEphemeris& sky, const SkyOptions& options, double start);

}  // namespace report
