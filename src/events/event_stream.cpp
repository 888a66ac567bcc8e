#include "events/event_stream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "common/chart_points.h"
#include "common/number_form.h"
#include "common/record_text.h"
#include "events/event_files.h"
#include "events/technique_events.h"
#include "formats/phenomenon_wording.h"
#include "formats/technique_request.h"
#include "formats/chart_file_layout.h"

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

std::string uid_text(uint64_t hash) {
    char text[48];
    std::snprintf(text, sizeof text, "%016llx@orbwright-skyledger", static_cast<unsigned long long>(hash));
    return text;
}

std::string uid_of(const std::string& identity) { return uid_text(fnv1a(identity)); }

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
    if (e.kind == transit_transit_kind && e.second < fastest) fastest = e.second;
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

const char* const eclipse_states[] = {"total-solar", "annular-solar", "hybrid-solar", "partial-solar",
                                      "total-lunar", "partial-lunar", "penumbral-lunar"};

std::string sky_summary(const JournalEvent& e) {
    switch (e.kind) {
        case station_kind: return station_wording(e.first, {}, e.state);
        case sign_ingress_kind: return sign_ingress_wording(e.first, e.state, e.second, false);
        case lunation_kind: return std::string(lunation_name(e.state));
        case eclipse_kind: return std::string(eclipse_name(e.state));
        default: return std::string(void_moon_words);
    }
}

std::string summary_of(const JournalEvent& e) {
    if (is_sky_event(e)) return sky_summary(e);
    if (is_technique_kind(e.kind)) return technique_summary(e);
    TransitWords words{e.kind, e.first, e.second, {}, {}, {}};
    if (e.kind != house_ingress_kind) words.aspect = " " + e.aspect_name + " ";
    return transit_wording(words);
}

bool valid_event(const JournalEvent& e) {
    if (is_technique_kind(e.kind)) return valid_technique_event(e) && e.minute >= 0 && e.minute <= minutes_per_day;
    if (e.first < 1 || e.first > transiting_body_count) return false;
    if (e.minute < 0 || e.minute > minutes_per_day) return false;
    switch (e.kind) {
        case station_kind: return e.first >= 3 && e.first <= 10 && (e.state == 1 || e.state == 2) && e.second >= 0 &&
                       e.second <= natal_point_count;
        case sign_ingress_kind: return (e.state == 1 || e.state == 2) && e.second >= 1 && e.second <= sign_count;
        case lunation_kind: return e.state >= 0 && e.state <= 3;
        case eclipse_kind: return e.state >= 1 && e.state <= 7 && e.second >= 0 && e.second <= natal_point_count;
        case void_moon_kind: return e.until_minute >= 0 && e.until_minute <= minutes_per_day &&
                       date_of_text(e.until_date_text).has_value();
        case transit_natal_kind: return e.second >= 1 && e.second <= natal_point_count && e.state >= 0 && e.state <= 2;
        case transit_transit_kind: return e.second >= 1 && e.second <= transiting_body_count && e.state >= 0 && e.state <= 2;
        case house_ingress_kind: return e.second >= 1 && e.second <= house_count;
        default: return false;
    }
}

Outcome<Done> check_event(const JournalEvent& e) {
    if (date_of_text(e.date_text) && valid_event(e)) return done();
    return failure("a phenomenon of the journal cannot be read: " + e.date_text + " " + e.text);
}

// The printed minute as a UTC instant: local clock = UTC + the zone's hours east; the printed
// minute is whole, so the offset is taken to the minute.
int utc_offset_of(const JournalEvent& e) {
    return static_cast<int>(std::lround(static_cast<double>(e.hours_from_greenwich) * 60.0));
}
Minutes printed_local(const JournalEvent& e) {
    return days_from_civil(*date_of_text(e.date_text)) * minutes_per_day + e.minute;
}

// Which of the passes (or spans) under one key in one window this one is: 1 for the first.
int number_in_window(SpanBook& book, const std::string& key, int64_t window) {
    auto& [last, count] = book.last_window[key];
    if (count == 0 || last != window) {
        last = window;
        count = 0;
    }
    return ++count;
}

// A name is the identity of the first of its window; a second one there is told by its number.
uint64_t numbered(const std::string& name, int number) {
    return fnv1a(number == 1 ? name : name + "|" + std::to_string(number));
}

// The first pass: a span's identifier once its end is known. Named by its first exact pass
// where it has one, which a period begun a little later or earlier still holds; a contact that
// comes into orb twice in one window without an exact pass (a slow pair at the edge of its orb)
// has its second span told by its number there.
void name_span(SpanBook& book, const std::string& contact, const SpanBook::Open& open, bool left) {
    if (!open.entered && !left) return;
    const int64_t window = open.exact_window.value_or(open.first_window);
    const std::string name = book.job->chart + "|span|" + contact + "|" + std::to_string(window);
    book.span_uids.emplace_back(open.first, numbered(name, number_in_window(book, "span|" + contact, window)));
}

void finish_span(SpanBook::Open& open, std::vector<DoneSpan>& done) {
    if (open.has_uid) done.push_back({open.first, std::move(open.record), std::move(open.members)});
}

// Ingresses, the sky events, and the stations, sign and house entries, lunations and returns of
// the techniques are single moments that make no span of a contact.
bool makes_spans(const JournalEvent& e) {
    return e.kind != house_ingress_kind && !is_sky_event(e) && (!is_technique_kind(e.kind) || technique_aspect(e));
}

}  // namespace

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
    return iso_date(civil_from_days(days)) + "T" + two_digits(minute / 60) + ":" + two_digits(minute % 60) + ":00";
}

std::string utc_text(Minutes instant) { return local_text(instant) + "Z"; }

std::string instant_text(const StreamPhenomenon& p) {
    return p.stationary ? iso_date(p.printed_date) : utc_text(p.utc);
}

std::string offset_text(int offset_minutes) {
    const int magnitude = std::abs(offset_minutes);
    return std::string(offset_minutes < 0 ? "-" : "+") + two_digits(magnitude / 60) + ":" + two_digits(magnitude % 60);
}

std::string kind_name(int kind) {
    static const char* const sky_kinds[] = {"station", "sign-ingress", "lunation", "eclipse", "void-of-course"};
    if (is_sky_event_kind(kind)) return sky_kinds[kind - first_sky_event_kind];
    if (is_technique_kind(kind)) return technique_kind_name(kind);
    return kind == transit_natal_kind ? "transit-natal" : kind == transit_transit_kind ? "transit-transit" : "ingress";
}

std::string state_name(const JournalEvent& e) {
    static const char* const lunations[] = {"new-moon", "first-quarter", "full-moon", "last-quarter"};
    switch (e.kind) {
        case station_kind: return e.state == 1 ? "retrograde" : "direct";
        case lunation_kind: return lunations[e.state];
        case eclipse_kind: return eclipse_states[e.state - 1];
        case void_moon_kind: return "begins";
        default: break;
    }
    if (e.kind == house_ingress_kind || e.kind == sign_ingress_kind || e.state == 0 || (is_technique_kind(e.kind) && !technique_aspect(e)))
        return "exact";
    return e.state == 1 ? "entering" : "leaving";
}

std::string direction_name(const JournalEvent& e) {
    if (e.kind != house_ingress_kind && e.kind != sign_ingress_kind) return {};
    return e.state == 2 ? "backward" : "forward";
}

bool is_sky_event(const JournalEvent& e) { return is_sky_event_kind(e.kind); }

std::string eclipse_body_name(const JournalEvent& e) {
    if (e.kind != eclipse_kind) return {};
    return e.state <= 4 ? "solar" : "lunar";
}

std::string eclipse_type_name(const JournalEvent& e) {
    if (e.kind != eclipse_kind) return {};
    const std::string state = eclipse_states[e.state - 1];
    return state.substr(0, state.find('-'));
}

int natal_point_of(const JournalEvent& e) {
    return e.kind == transit_natal_kind || e.kind == station_kind || e.kind == eclipse_kind ? e.second : 0;
}

double longitude_of(const JournalPosition& p) {
    return (p.sign - 1) * 30.0 + p.degrees + p.minutes / 60.0;
}

std::string position_text(const JournalPosition& p) {
    return std::to_string(p.degrees) + std::string(zodiac_sign_abbreviation(p.sign)) + two_digits(p.minutes) +
           (p.retrograde ? " R" : "");
}

Outcome<StreamJob> stream_job(const JournalJob& job) {
    const std::optional<CivilDate> start = date_of_text(job.starting_date);
    const std::optional<CivilDate> end = date_of_text(job.ending_date);
    if (!start || !end) return failure("the job's period is not a pair of dates");
    return StreamJob{job, *start, *end, chart_identity(job)};
}

Outcome<Done> note_span_endings(SpanBook& book, const JournalEvent& e) {
    if (Outcome<Done> checked = check_event(e); !checked) return checked;
    const std::size_t n = book.next++;
    if (!makes_spans(e)) return done();
    const int64_t window = pass_window(e, printed_local(e) - utc_offset_of(e));
    const std::string contact = contact_identity(e);
    auto found = book.open.find(contact);
    if (e.state == 1 || found == book.open.end()) {
        // An entering opens a new span; an exact or leaving without one was in orb when the
        // period began.
        if (found != book.open.end()) name_span(book, contact, found->second, false);
        SpanBook::Open open;
        open.first = n;
        open.entered = e.state == 1;
        open.first_window = window;
        found = book.open.insert_or_assign(contact, std::move(open)).first;
    }
    if (e.state == 0 && !found->second.exact_window) found->second.exact_window = window;
    if (e.state == 2) {
        name_span(book, contact, found->second, true);
        book.open.erase(found);
    }
    return done();
}

void begin_second_pass(SpanBook& book) {
    for (const auto& [contact, open] : book.open) name_span(book, contact, open, false);
    std::sort(book.span_uids.begin(), book.span_uids.end());
    book.open.clear();
    book.last_window.clear();
    book.next = 0;
}

Outcome<StreamPhenomenon> stream_phenomenon(SpanBook& book, const JournalEvent& e, std::vector<DoneSpan>& done) {
    if (Outcome<Done> checked = check_event(e); !checked) return failure(checked.message);
    const std::size_t n = book.next++;
    StreamPhenomenon p;
    p.printed = e;
    p.printed_date = *date_of_text(e.date_text);
    p.utc_offset_minutes = utc_offset_of(e);
    p.local = printed_local(e);
    p.utc = p.local - p.utc_offset_minutes;
    p.summary = summary_of(e);
    if (e.kind == void_moon_kind) {
        const std::optional<CivilDate> until = date_of_text(e.until_date_text);
        const auto offset = static_cast<int>(std::lround(static_cast<double>(e.until_hours_from_greenwich) * 60.0));
        p.until_utc = days_from_civil(*until) * minutes_per_day + e.until_minute - offset;
    }
    p.stationary = without_surrounding_blanks(e.time_text) == without_surrounding_blanks(stationary_time_text);
    // The contact, its state and its pass; a second pass in the same window is told by its
    // number there.
    const std::string pass = contact_identity(e) + "|" + std::to_string(e.state);
    const int64_t window = pass_window(e, p.utc);
    p.uid = uid_text(numbered(book.job->chart + "|" + pass + "|" + std::to_string(window),
                              number_in_window(book, pass, window)));
    if (p.until_utc) {
        // Each void-of-course Moon is a span of its own, from its phenomenon until its end.
        DoneSpan d;
        d.first = n;
        d.record.uid = uid_of(book.job->chart + "|span|void|" + std::to_string(p.utc));
        d.record.summary = p.summary;
        d.record.kind = e.kind;
        d.record.first = e.first;
        d.record.entering = SpanMoment{instant_text(p), p.local, printed_moment(p)};
        d.record.until = p.until_utc;
        d.record.begins_utc = p.utc;
        d.record.description = sky_description(p);
        d.members.uid = d.record.uid;
        d.members.summary = p.summary;
        d.members.entering = n;
        d.members.until = p.until_utc;
        p.span_uid = d.record.uid;
        done.push_back(std::move(d));
        return p;
    }
    if (!makes_spans(e)) return p;
    const std::string contact = contact_identity(e);
    auto found = book.open.find(contact);
    if (e.state == 1 || found == book.open.end()) {
        if (found != book.open.end()) finish_span(found->second, done);
        SpanBook::Open open;
        open.first = n;
        // A contact printed only as exact passes (an aspect mentioned only when exact) has no orb
        // and is no span.
        const auto named = std::lower_bound(book.span_uids.begin(), book.span_uids.end(),
                                            std::pair<std::size_t, uint64_t>{n, 0});
        open.has_uid = named != book.span_uids.end() && named->first == n;
        SpanRecord& span = open.record;
        span.summary = p.summary;
        span.kind = e.kind;
        span.first = e.first;
        span.second = e.second;
        span.aspect = e.aspect;
        span.aspect_name = e.aspect_name;
        span.aspect_angle = e.aspect_angle;
        if (open.has_uid) span.uid = uid_text(named->second);
        open.members.uid = span.uid;
        open.members.summary = span.summary;
        found = book.open.insert_or_assign(contact, std::move(open)).first;
    }
    SpanBook::Open& open = found->second;
    // The passes of a contact that makes no span (mentioned only when exact) are not kept: it
    // stays open for the whole report.
    if (open.has_uid) {
        const SpanMoment moment{instant_text(p), p.local, printed_moment(p)};
        if (e.state == 1) open.record.entering = moment;
        if (e.state == 0) open.record.exact.push_back(moment);
        if (e.state == 2) open.record.leaving = moment;
        if (e.state == 1) open.members.entering = n;
        if (e.state == 0) open.members.exact.push_back(n);
        if (e.state == 2) open.members.leaving = n;
        p.span_uid = open.record.uid;
    }
    if (e.state == 2) {
        finish_span(open, done);
        book.open.erase(found);
    }
    return p;
}

void end_of_stream(SpanBook& book, std::vector<DoneSpan>& done) {
    for (auto& [contact, open] : book.open) finish_span(open, done);
    book.open.clear();
}

bool stands_before(const DoneSpan& a, const DoneSpan& b) {
    const bool a_void = a.record.until.has_value(), b_void = b.record.until.has_value();
    if (a_void != b_void) return b_void;
    return a.first < b.first;
}

StreamJob stream_job_of(const EventStream& stream) {
    return {stream.job, stream.period_start, stream.period_end, chart_identity(stream.job)};
}

SpanRecord span_record(const EventStream& stream, const StreamSpan& span) {
    auto moment = [&](std::size_t n) {
        const StreamPhenomenon& p = stream.phenomena[n];
        return SpanMoment{instant_text(p), p.local, printed_moment(p)};
    };
    const std::size_t any = span.entering ? *span.entering : span.exact.empty() ? *span.leaving : span.exact.front();
    const JournalEvent& e = stream.phenomena[any].printed;
    SpanRecord r{span.uid, span.summary, e.kind, e.first, e.second, e.aspect, e.aspect_name, e.aspect_angle,
                 {}, {}, {}, span.until, 0, {}};
    if (span.until) {
        r.begins_utc = stream.phenomena[*span.entering].utc;
        r.description = sky_description(stream.phenomena[*span.entering]);
    }
    if (span.entering) r.entering = moment(*span.entering);
    if (span.leaving) r.leaving = moment(*span.leaving);
    for (std::size_t n : span.exact) r.exact.push_back(moment(n));
    return r;
}

Outcome<EventStream> event_stream(const JournalReport& report) {
    const Outcome<StreamJob> job = stream_job(report.job);
    if (!job) return failure(job.message);
    EventStream stream;
    stream.job = job->job;
    stream.period_start = job->period_start;
    stream.period_end = job->period_end;
    SpanBook book;
    book.job = &*job;
    for (const JournalEvent& e : report.events)
        if (Outcome<Done> noted = note_span_endings(book, e); !noted) return failure(noted.message);
    begin_second_pass(book);
    std::vector<DoneSpan> done;
    for (const JournalEvent& e : report.events) {
        Outcome<StreamPhenomenon> p = stream_phenomenon(book, e, done);
        if (!p) return failure(p.message);
        stream.phenomena.push_back(std::move(*p));
    }
    end_of_stream(book, done);
    std::stable_sort(done.begin(), done.end(), stands_before);
    for (DoneSpan& d : done) stream.spans.push_back(std::move(d.members));
    return stream;
}

}  // namespace events
