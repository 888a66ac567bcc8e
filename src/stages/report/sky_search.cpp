#include "stages/report/sky_search.h"

#include <cmath>
#include <functional>

#include "common/angles.h"
#include "precise/root_finding.h"

namespace report {

namespace {

constexpr double tenth_second = 0.1 / 86400.0;  // days
// The Moon needs at most about 2.6 days for a sign; within three it has left any sign it is in.
constexpr double longest_moon_sign = 3.0;  // days
constexpr int moon = 2;

// x moved by whole turns to within half a turn of reference.
double near(double x, double reference) { return x - 360.0 * std::floor((x - reference) / 360.0 + 0.5); }
double circle(double x) {
    const double reduced = mod360(x);
    return reduced >= 360.0 ? 0.0 : reduced;
}

// The first multiple of step above x.
double next_multiple(double x, double step) { return (std::floor(x / step) + 1.0) * step; }

// Multiples of 30 degrees that are major aspects: 0, 60, 90, 120, 180 and their mirror images.
bool major_aspect(double separation) {
    const long sixth = std::lround(circle(separation) / 30.0) % 12;
    return sixth != 1 && sixth != 5 && sixth != 7 && sixth != 11;
}

struct Search {
    SkyEphemeris& sky;
    const SkyOptions& options;
    std::vector<SkyEvent> events;
    // The root finders ask for places inside their own loops, which cannot stop there: the first
    // instant the ephemeris could not serve is kept, nothing more is asked, and the day ends with it.
    std::optional<Failure> unserved;

    // The value, or the fallback once the ephemeris could not serve (the first failure kept).
    template <class T>
    T served(Outcome<T> found, T fallback) {
        if (found) return *found;
        if (!unserved) unserved = failure(std::move(found.message));
        return fallback;
    }
    SkyLongitudes at(double t) {
        if (unserved) return {};
        return served(sky_longitudes(sky, t), SkyLongitudes{});
    }
    double longitude(int body, double t, double reference) {
        if (unserved) return reference;
        const double value = served(sky_longitude(sky, body, t), reference);
        return unserved ? reference : near(value, reference);
    }
    double speed(int body, double t) {
        if (unserved) return 0.0;
        return served(sky_speed(sky, body, t), 0.0);
    }
    double root(const std::function<double(double)>& f, double a, double b, double fa, double fb) {
        return precise::bracketed_root(f, a, b, fa, fb, tenth_second);
    }
    std::vector<int> void_bodies() const {
        std::vector<int> bodies = {1, 3, 4, 5, 6, 7};
        if (options.void_with_outer_planets) bodies.insert(bodies.end(), {8, 9, 10});
        return bodies;
    }
};

// The Moon's separation from body b at t, near reference.
double moon_separation(Search& s, int body, double t, double reference) {
    const SkyLongitudes l = s.at(t);
    return near(l[moon] - l[body], reference);
}

// The instant after t (the Moon then at moon_at_t) at which the Moon reaches boundary.
double moon_reaches(Search& s, double t, double moon_at_t, double boundary) {
    const double end = t + longest_moon_sign;
    const double at_end = s.longitude(moon, end, moon_at_t);
    return s.root([&](double x) { return s.longitude(moon, x, moon_at_t) - boundary; }, t, end,
                  moon_at_t - boundary, at_end - boundary);
}

// Whether the Moon makes an exact major aspect with one of the void Moon's bodies after the
// instant of from and up to the instant of to; excluded_body's aspect at excluded_angle (the one
// made at the instant of from) does not count.
bool aspect_between(const Search& s, const SkyLongitudes& from, const SkyLongitudes& to, int excluded_body,
                    double excluded_angle) {
    for (int body : s.void_bodies()) {
        const double start = circle(from[moon] - from[body]);
        const double end = near(to[moon] - to[body], start + 90.0);
        // The aspect made at from lies on start itself, give or take the root's tolerance.
        const double low = body == excluded_body ? near(excluded_angle, start) : start;
        for (double angle = next_multiple(low, 30.0); angle <= end; angle += 30.0)
            if (major_aspect(angle)) return true;
    }
    return false;
}

void stations_and_ingresses(Search& s, double start, const SkyLongitudes& first, const SkyLongitudes& last) {
    const double end = start + 1.0;
    const SkyLongitudes speed_first = s.served(sky_speeds(s.sky, start), SkyLongitudes{});
    if (s.unserved) return;
    const SkyLongitudes speed_last = s.served(sky_speeds(s.sky, end), SkyLongitudes{});
    if (s.unserved) return;
    for (int body = 1; body <= 11; ++body) {
        std::vector<double> cuts = {start, end};
        if (body >= 3 && body <= 10 && (speed_first[body] < 0.0) != (speed_last[body] < 0.0)) {
            const double turn = s.root([&](double t) { return s.speed(body, t); }, start, end,
                                       speed_first[body], speed_last[body]);
            SkyEvent station;
            station.kind = SkyKind::station;
            station.instant = turn;
            station.body = body;
            station.state = static_cast<int>(speed_first[body] >= 0.0 ? StationDirection::retrograde
                                                                      : StationDirection::direct);
            station.longitude = circle(s.longitude(body, turn, first[body]));
            s.events.push_back(station);
            cuts.insert(cuts.begin() + 1, turn);
        }
        // A body turning right at a cusp of the signs can cross it twice in a day, once in each
        // piece between its turn and the day's ends.
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            const double a = cuts[k], b = cuts[k + 1];
            const double from = a == start ? first[body] : s.longitude(body, a, first[body]);
            const double to = near(b == end ? last[body] : s.longitude(body, b, from), from);
            const double sign_from = std::floor(from / 30.0), sign_to = std::floor(to / 30.0);
            if (sign_from == sign_to) continue;
            const bool forward = to > from;
            const double boundary = 30.0 * (forward ? sign_to : sign_from);
            SkyEvent ingress;
            ingress.kind = SkyKind::sign_ingress;
            ingress.instant = s.root([&](double t) { return s.longitude(body, t, from) - boundary; }, a, b,
                                     from - boundary, to - boundary);
            ingress.body = body;
            ingress.state = static_cast<int>(forward ? IngressDirection::forward : IngressDirection::backward);
            const long entered = static_cast<long>(forward ? sign_to : sign_from - 1.0);
            ingress.sign = static_cast<int>(((entered % 12) + 12) % 12) + 1;
            ingress.longitude = circle(boundary);
            s.events.push_back(ingress);
        }
    }
}

void lunations(Search& s, double start, const SkyLongitudes& first, const SkyLongitudes& last) {
    const double from = circle(first[moon] - first[1]);
    const double to = near(last[moon] - last[1], from + 90.0);
    const double quarter = next_multiple(from, 90.0);
    if (quarter > to) return;
    SkyEvent lunation;
    lunation.kind = SkyKind::lunation;
    lunation.instant = s.root([&](double t) { return moon_separation(s, 1, t, from) - quarter; }, start,
                              start + 1.0, from - quarter, to - quarter);
    lunation.body = moon;
    lunation.state = static_cast<int>(std::lround(quarter / 90.0) % 4);
    lunation.longitude = circle(s.longitude(moon, lunation.instant, first[moon]));
    s.events.push_back(lunation);
}

// An eclipse's greatest eclipse lies within hours of its New or Full Moon, which may fall on the
// day before or after; the syzygies of the days around are looked at.
void eclipses(Search& s, double start) {
    const double before = start - 0.5, after = start + 1.5;
    const SkyLongitudes a = s.at(before), b = s.at(after);
    if (s.unserved) return;
    const double from = circle(a[moon] - a[1]);
    const double to = near(b[moon] - b[1], from + 90.0);
    const double syzygy_angle = next_multiple(from, 180.0);
    if (syzygy_angle > to) return;
    const double syzygy = s.root([&](double t) { return moon_separation(s, 1, t, from) - syzygy_angle; },
                                 before, after, from - syzygy_angle, to - syzygy_angle);
    const bool solar = std::lround(syzygy_angle / 180.0) % 2 == 0;
    if (s.unserved) return;
    const std::optional<precise::EclipseCircumstances> eclipse =
        s.served(eclipse_at_syzygy(s.sky, syzygy, solar), std::optional<precise::EclipseCircumstances>{});
    if (s.unserved) return;
    if (!eclipse || eclipse->greatest_tt < start || eclipse->greatest_tt >= start + 1.0) return;
    SkyEvent e;
    e.kind = SkyKind::eclipse;
    e.instant = eclipse->greatest_tt;
    e.body = solar ? 1 : moon;
    e.state = static_cast<int>(eclipse->type);
    e.magnitude = eclipse->magnitude;
    e.longitude = circle(s.longitude(e.body, e.instant, a[e.body]));
    s.events.push_back(e);
}

void void_begins(Search& s, double begins, double ends) {
    SkyEvent v;
    v.kind = SkyKind::void_of_course;
    v.instant = begins;
    v.body = moon;
    v.until = ends;
    v.longitude = circle(s.longitude(moon, begins, 0.0));
    s.events.push_back(v);
}

void void_of_course(Search& s, double start, const SkyLongitudes& first, const SkyLongitudes& last,
                    const std::vector<SkyEvent>& ingresses) {
    // Each exact aspect of the day that no other follows before the Moon leaves its sign.
    for (int body : s.void_bodies()) {
        const double from = circle(first[moon] - first[body]);
        const double to = near(last[moon] - last[body], from + 90.0);
        for (double angle = next_multiple(from, 30.0); angle <= to; angle += 30.0) {
            if (!major_aspect(angle)) continue;
            const double exact = s.root([&](double t) { return moon_separation(s, body, t, from) - angle; },
                                        start, start + 1.0, from - angle, to - angle);
            const SkyLongitudes at_aspect = s.at(exact);
            const double boundary = next_multiple(at_aspect[moon], 30.0);
            const double leaves = moon_reaches(s, exact, at_aspect[moon], boundary);
            if (s.unserved) return;
            if (!aspect_between(s, at_aspect, s.at(leaves), body, angle)) void_begins(s, exact, leaves);
        }
    }
    // A sign entered today that the Moon crosses without an aspect is void from its entry.
    for (const SkyEvent& ingress : ingresses) {
        if (ingress.kind != SkyKind::sign_ingress || ingress.body != moon) continue;
        const SkyLongitudes at_entry = s.at(ingress.instant);
        const double entry = near(at_entry[moon], ingress.longitude);
        const double leaves = moon_reaches(s, ingress.instant, entry, ingress.longitude + 30.0);
        if (s.unserved) return;
        if (!aspect_between(s, at_entry, s.at(leaves), 0, 0.0)) void_begins(s, ingress.instant, leaves);
    }
}

}  // namespace

Outcome<std::vector<SkyEvent>> sky_events_of_day(SkyEphemeris& sky, const SkyOptions& options, double start) {
    Search s{sky, options, {}, std::nullopt};
    const SkyLongitudes first = s.at(start);
    const SkyLongitudes last = s.at(start + 1.0);
    if (s.unserved) return std::move(*s.unserved);
    stations_and_ingresses(s, start, first, last);
    lunations(s, start, first, last);
    eclipses(s, start);
    const std::vector<SkyEvent> found = s.events;
    void_of_course(s, start, first, last, found);
    if (s.unserved) return std::move(*s.unserved);
    return std::move(s.events);
}

}  // namespace report
