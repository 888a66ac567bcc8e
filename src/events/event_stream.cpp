#include "events/event_stream.h"
#include "events/technique_events.h"
#include "formats/technique_request.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "common/chart_points.h"
#include "common/number_form.h"
#include "common/record_text.h"
#include "formats/chart_file_layout.h"
#include "stages/report/page_layout.h"

namespace events {

namespace {

constexpr int minutes_per_day = 1440;

// FNV-1a, 64 bits: the same text gives the same identifier on every machine and every run.
uint64_t fnv1a(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string uid_of(const std::string& identity) {
    char text[48];
    std::snprintf(text, sizeof text, "%016llx@orbwright-skyledger",
                  static_cast<unsigned long long>(fnv1a(identity)));
    return text;
}

std::string real_text(double value, int digits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

// What makes the phenomena of one chart differ from another's: world transits are the same for
// everybody. The chart's place and moment count, to the second and the arc second, so that the
// same birth computed in the other ephemeris mode is the same chart.
std::string chart_identity(const JournalJob& job) {
    if (!job.compare_with_chart) return "world";
    return "chart|" + job.natal_name + "|" + std::to_string(std::llround(job.natal_julian_day * 86400.0)) + "|" +
           std::to_string(std::llround(static_cast<double>(job.natal_latitude) * 3600.0)) + "|" +
           std::to_string(std::llround(static_cast<double>(job.natal_longitude) * 3600.0)) + "|" +
           std::to_string(job.chart_flags & ~chart_flag_precise);
}

// Which pass of its contact a phenomenon is, the same whatever the period and the ephemeris
// mode: the window of days its instant falls in. A window is a few times shorter than the
// shortest return of the contact (the Moon's month, the inner planets' loops), so two passes
// share one only near a station, where their order tells them apart; and a few thousand times
// longer than the minutes (for the slow bodies, hours) the two modes differ by, so a pass
// rarely leaves its window when the mode changes.
int64_t pass_window(const JournalEvent& e, Minutes utc) {
    int fastest = e.first;
    if (e.kind == 2 && e.second < fastest) fastest = e.second;
    int64_t days = 30;
    if (!is_technique_kind(e.kind)) days = fastest == 2 ? 4 : fastest <= 5 ? 8 : 30;
    const int64_t width = days * minutes_per_day;
    return utc >= 0 ? utc / width : (utc - width + 1) / width;
}

// The contact a phenomenon belongs to: kind, the two points and the aspect.
std::string contact_identity(const JournalEvent& e) {
    return std::to_string(e.kind) + "|" + std::to_string(e.first) + "|" + std::to_string(e.second) +
           "|" + real_text(e.aspect_angle, 9) + "|" + e.aspect_name;
}

const char* const lunation_summaries[] = {"New Moon", "First Quarter Moon", "Full Moon", "Last Quarter Moon"};
const char* const eclipse_states[] = {"total-solar", "annular-solar", "hybrid-solar", "partial-solar",
                                      "total-lunar", "partial-lunar", "penumbral-lunar"};
const char* const eclipse_summaries[] = {"Total Solar Eclipse",   "Annular Solar Eclipse", "Hybrid Solar Eclipse",
                                         "Partial Solar Eclipse", "Total Lunar Eclipse",   "Partial Lunar Eclipse",
                                         "Penumbral Lunar Eclipse"};

std::string sky_summary(const JournalEvent& e) {
    const std::string body = "Trans. " + std::string(point_name(e.first));
    switch (e.kind) {
        case 4: return body + (e.state == 1 ? " stations retrograde" : " stations direct");
        case 5:
            return body + (e.state == 2 && e.first != transiting_body_count ? " re-enters " : " enters ") +
                   std::string(zodiac_sign_name(e.second));
        case 6: return lunation_summaries[e.state];
        case 7: return eclipse_summaries[e.state - 1];
        default: return "Moon void of course";
    }
}

std::string summary_of(const JournalEvent& e) {
    if (is_sky_event(e)) return sky_summary(e);
    if (is_technique_kind(e.kind)) return technique_summary(e);
    const std::string first = "Trans. " + std::string(point_name(e.first));
    if (e.kind == 1) return first + " " + e.aspect_name + " Natal " + std::string(point_name(e.second));
    if (e.kind == 2) return first + " " + e.aspect_name + " Trans. " + std::string(point_name(e.second));
    return first + " enters " + std::string(house_ordinal(e.second)) + " House";
}

bool valid_event(const JournalEvent& e) {
    if (is_technique_kind(e.kind)) return valid_technique_event(e) && e.minute >= 0 && e.minute <= minutes_per_day;
    if (e.first < 1 || e.first > transiting_body_count) return false;
    if (e.minute < 0 || e.minute > minutes_per_day) return false;
    switch (e.kind) {
        case 4: return e.first >= 3 && e.first <= 10 && (e.state == 1 || e.state == 2) && e.second >= 0 &&
                       e.second <= natal_point_count;
        case 5: return (e.state == 1 || e.state == 2) && e.second >= 1 && e.second <= sign_count;
        case 6: return e.state >= 0 && e.state <= 3;
        case 7: return e.state >= 1 && e.state <= 7 && e.second >= 0 && e.second <= natal_point_count;
        case 8: return e.until_minute >= 0 && e.until_minute <= minutes_per_day &&
                       date_of_text(e.until_date_text).has_value();
        case 1: return e.second >= 1 && e.second <= natal_point_count && e.state >= 0 && e.state <= 2;
        case 2: return e.second >= 1 && e.second <= transiting_body_count && e.state >= 0 && e.state <= 2;
        case 3: return e.second >= 1 && e.second <= house_count;
        default: return false;
    }
}

void build_spans(EventStream& stream, const std::string& chart) {
    std::map<std::string, std::size_t> open;  // contact -> index of its open span
    std::vector<StreamSpan> spans;
    for (std::size_t n = 0; n < stream.phenomena.size(); ++n) {
        const JournalEvent& e = stream.phenomena[n].printed;
        if (e.kind == 3 || is_sky_event(e) || (is_technique_kind(e.kind) && !technique_aspect(e))) continue;
        const std::string contact = contact_identity(e);
        auto found = open.find(contact);
        if (e.state == 1 || found == open.end()) {
            // An entering opens a new span; an exact or leaving without one was in orb when the
            // period began.
            StreamSpan span;
            span.summary = stream.phenomena[n].summary;
            spans.push_back(span);
            found = open.insert_or_assign(contact, spans.size() - 1).first;
        }
        StreamSpan& span = spans[found->second];
        if (e.state == 1) span.entering = n;
        if (e.state == 0) span.exact.push_back(n);
        if (e.state == 2) {
            span.leaving = n;
            open.erase(found);
        }
    }
    // A contact printed only as exact passes (an aspect mentioned only when exact) has no orb.
    std::map<std::string, int> named_alike;
    for (StreamSpan& span : spans) {
        if (!span.entering && !span.leaving) continue;
        const std::size_t anchor = span.entering ? *span.entering : span.exact.empty() ? *span.leaving
                                                                                       : span.exact.front();
        const StreamPhenomenon& a = stream.phenomena[anchor];
        // Named by its first exact pass where it has one, which a period begun a little later
        // or earlier still holds.
        const StreamPhenomenon& named = span.exact.empty() ? a : stream.phenomena[span.exact.front()];
        // A contact that comes into orb twice in one window without an exact pass (a slow pair
        // at the edge of its orb) has its second span told by its number there.
        const std::string name = chart + "|span|" + contact_identity(named.printed) + "|" +
                                 std::to_string(pass_window(named.printed, named.utc));
        const int in_window = ++named_alike[name];
        span.uid = uid_of(in_window == 1 ? name : name + "|" + std::to_string(in_window));
        for (std::optional<std::size_t> i : {span.entering, span.leaving})
            if (i) stream.phenomena[*i].span_uid = span.uid;
        for (std::size_t i : span.exact) stream.phenomena[i].span_uid = span.uid;
        stream.spans.push_back(span);
    }
    // Each void-of-course Moon is a span of its own, from its phenomenon until its end.
    for (std::size_t n = 0; n < stream.phenomena.size(); ++n) {
        StreamPhenomenon& p = stream.phenomena[n];
        if (!p.until_utc) continue;
        StreamSpan span;
        span.summary = p.summary;
        span.entering = n;
        span.until = p.until_utc;
        span.uid = uid_of(chart + "|span|void|" + std::to_string(p.utc));
        p.span_uid = span.uid;
        stream.spans.push_back(span);
    }
}

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

int64_t days_from_civil(const CivilDate& date) {
    // The civil-days algorithm of the proleptic Gregorian calendar, eras of 400 years.
    const int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate civil_from_days(int64_t days) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    CivilDate date;
    date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    date.year = static_cast<int>(yoe + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

std::optional<CivilDate> date_of_text(const std::string& text) {
    const std::size_t first = text.find('/');
    const std::size_t second = first == std::string::npos ? first : text.find('/', first + 1);
    if (second == std::string::npos) return std::nullopt;
    const std::optional<double> m = parse_number(text.substr(0, first));
    const std::optional<double> d = parse_number(text.substr(first + 1, second - first - 1));
    const std::optional<double> y = parse_number(text.substr(second + 1));
    if (!m || !d || !y || *m < 1 || *m > 12 || *d < 1 || *d > 31 || *y < 1 || *y > 9999)
        return std::nullopt;
    return CivilDate{static_cast<int>(*y), static_cast<int>(*m), static_cast<int>(*d)};
}

std::string iso_date(const CivilDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string local_text(Minutes local) {
    const int64_t days = local >= 0 ? local / minutes_per_day : -((-local + minutes_per_day - 1) / minutes_per_day);
    const int minute = static_cast<int>(local - days * minutes_per_day);
    return iso_date(civil_from_days(days)) + "T" + two(minute / 60) + ":" + two(minute % 60) + ":00";
}

std::string utc_text(Minutes instant) { return local_text(instant) + "Z"; }

std::string instant_text(const StreamPhenomenon& p) {
    return p.stationary ? iso_date(p.printed_date) : utc_text(p.utc);
}

std::string offset_text(int offset_minutes) {
    const int magnitude = std::abs(offset_minutes);
    return std::string(offset_minutes < 0 ? "-" : "+") + two(magnitude / 60) + ":" + two(magnitude % 60);
}

std::string kind_name(int kind) {
    static const char* const sky_kinds[] = {"station", "sign-ingress", "lunation", "eclipse", "void-of-course"};
    if (is_sky_event_kind(kind)) return sky_kinds[kind - first_sky_event_kind];
    if (is_technique_kind(kind)) return technique_kind_name(kind);
    return kind == 1 ? "transit-natal" : kind == 2 ? "transit-transit" : "ingress";
}

std::string state_name(const JournalEvent& e) {
    static const char* const lunations[] = {"new-moon", "first-quarter", "full-moon", "last-quarter"};
    switch (e.kind) {
        case 4: return e.state == 1 ? "retrograde" : "direct";
        case 6: return lunations[e.state];
        case 7: return eclipse_states[e.state - 1];
        case 8: return "begins";
        default: break;
    }
    if (e.kind == 3 || e.kind == 5 || e.state == 0 || (is_technique_kind(e.kind) && !technique_aspect(e)))
        return "exact";
    return e.state == 1 ? "entering" : "leaving";
}

std::string direction_name(const JournalEvent& e) {
    if (e.kind != 3 && e.kind != 5) return {};
    return e.state == 2 ? "backward" : "forward";
}

bool is_sky_event(const JournalEvent& e) { return is_sky_event_kind(e.kind); }

std::string eclipse_body_name(const JournalEvent& e) {
    if (e.kind != 7) return {};
    return e.state <= 4 ? "solar" : "lunar";
}

std::string eclipse_type_name(const JournalEvent& e) {
    if (e.kind != 7) return {};
    const std::string state = eclipse_states[e.state - 1];
    return state.substr(0, state.find('-'));
}

int natal_point_of(const JournalEvent& e) { return e.kind == 1 || e.kind == 4 || e.kind == 7 ? e.second : 0; }

std::string sign_name(int sign) {
    static const char* const names[] = {"Ar", "Ta", "Ge", "Cn", "Le", "Vi",
                                        "Li", "Sc", "Sg", "Cp", "Aq", "Pi"};
    return sign >= 1 && sign <= 12 ? names[sign - 1] : "";
}

double longitude_of(const JournalPosition& p) {
    return (p.sign - 1) * 30.0 + p.degrees + p.minutes / 60.0;
}

std::string position_text(const JournalPosition& p) {
    return std::to_string(p.degrees) + sign_name(p.sign) + two(p.minutes) + (p.retrograde ? " R" : "");
}

StreamResult event_stream(const JournalReport& report) {
    StreamResult result;
    EventStream stream;
    stream.job = report.job;
    const std::optional<CivilDate> start = date_of_text(report.job.starting_date);
    const std::optional<CivilDate> end = date_of_text(report.job.ending_date);
    if (!start || !end) {
        result.error = "the job's period is not a pair of dates";
        return result;
    }
    stream.period_start = *start;
    stream.period_end = *end;
    const std::string chart = chart_identity(report.job);
    std::map<std::string, int> passes;
    for (const JournalEvent& e : report.events) {
        const std::optional<CivilDate> day = date_of_text(e.date_text);
        if (!day || !valid_event(e)) {
            result.error = "a phenomenon of the journal cannot be read: " + e.date_text + " " + e.text;
            return result;
        }
        StreamPhenomenon p;
        p.printed = e;
        p.printed_date = *day;
        // Local clock = UTC + the zone's hours east; the printed minute is whole, so the offset
        // is taken to the minute.
        p.utc_offset_minutes = static_cast<int>(std::lround(static_cast<double>(e.hours_from_greenwich) * 60.0));
        p.local = days_from_civil(*day) * minutes_per_day + e.minute;
        p.utc = p.local - p.utc_offset_minutes;
        p.summary = summary_of(e);
        if (e.kind == 8) {
            const std::optional<CivilDate> until = date_of_text(e.until_date_text);
            const auto offset = static_cast<int>(std::lround(static_cast<double>(e.until_hours_from_greenwich) * 60.0));
            p.until_utc = days_from_civil(*until) * minutes_per_day + e.until_minute - offset;
        }
        p.stationary = without_surrounding_blanks(e.time_text) == without_surrounding_blanks(report::stationary_time_text);
        // The contact, its state and its pass; a second pass in the same window is told by its
        // number there.
        const std::string pass = chart + "|" + contact_identity(e) + "|" + std::to_string(e.state) + "|" +
                                 std::to_string(pass_window(e, p.utc));
        const int in_window = ++passes[pass];
        p.uid = uid_of(in_window == 1 ? pass : pass + "|" + std::to_string(in_window));
        stream.phenomena.push_back(p);
    }
    build_spans(stream, chart);
    result.stream = stream;
    return result;
}

}  // namespace events
