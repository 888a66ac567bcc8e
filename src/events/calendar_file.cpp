#include <libical/ical.h>

#include <cstdlib>
#include <memory>

#include "common/utf8_text.h"
#include "events/event_files.h"
#include "events/technique_events.h"
#include "formats/technique_request.h"

namespace events {

namespace {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icaltimetype utc_time(Minutes instant) {
    return icaltime_from_timet_with_zone(static_cast<time_t>(instant * 60), 0,
                                         icaltimezone_get_utc_timezone());
}

icaltimetype date_value(const CivilDate& date) {
    icaltimetype t = icaltime_null_date();
    t.year = date.year;
    t.month = date.month;
    t.day = date.day;
    return t;
}

CivilDate local_date(Minutes local) { return civil_from_days(local >= 0 ? local / 1440 : (local - 1439) / 1440); }

CivilDate day_after(const CivilDate& date) { return civil_from_days(days_from_civil(date) + 1); }

std::string category_of(int kind) {
    if (is_technique_kind(kind)) return technique_category(kind);
    return kind == transit_natal_kind ? "Transit to natal" : kind == transit_transit_kind ? "Transit to transit" : "Ingress";
}

void add_common(icalcomponent* event, const std::string& uid, Minutes stamp,
                const std::string& summary, const std::string& description,
                const std::string& category) {
    icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(utc_time(stamp)));
    icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
    icalcomponent_add_property(event, icalproperty_new_description(description.c_str()));
    icalcomponent_add_property(event, icalproperty_new_categories(category.c_str()));
    // Transits are no appointments: they never make the owner busy.
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
}

std::string exact_description(const StreamPhenomenon& p) {
    std::string text = p.printed.text + "\n" + p.printed.state_word + ", " + printed_moment(p);
    if (p.stationary) text += "\n" + std::string(stationary_time_note);
    const std::string interpretation = interpretation_text(p.printed);
    if (!interpretation.empty()) text += "\n\n" + interpretation;
    return text;
}

std::string span_description(const SpanRecord& span) {
    std::string text;
    if (span.entering) text += "Entering orb " + span.entering->printed_moment + "\n";
    else text += "In orb when the period begins\n";
    for (const SpanMoment& m : span.exact) text += "Exact " + m.printed_moment + "\n";
    if (span.leaving) text += "Leaving orb " + span.leaving->printed_moment;
    else text += "Still in orb when the period ends";
    return text;
}

// A TEXT value as RFC 5545 writes it: backslash, semicolon, comma and line end escaped.
std::string escaped_text(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == ';' || c == ',') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

// A content line folded as RFC 5545 folds it: at most 75 bytes a line, never inside a UTF-8
// character, each continuation begun with a blank.
std::string folded_line(const std::string& line) {
    std::string out;
    std::string_view rest = line;
    std::size_t width = 75;
    while (rest.size() > width) {
        const std::string_view piece = within_bytes(rest, width);
        out.append(piece);
        out += "\r\n ";
        rest.remove_prefix(piece.size());
        width = 74;
    }
    out.append(rest);
    return out + "\r\n";
}

// A reminder before the event, shown with its summary.
void add_alarm(icalcomponent* event, int minutes, const std::string& summary) {
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_description(summary.c_str()));
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(-60 * minutes);
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_component(event, alarm);
}

// A component as the library writes it, and the same text a calendar holding it writes for it.
std::string ical_text(icalcomponent* component) {
    char* bytes = icalcomponent_as_ical_string_r(component);
    std::string text = bytes ? bytes : "";
    std::free(bytes);
    return text;
}

void put_event(CalendarWriter& w, icalcomponent* event) {
    const Component owned(event);
    put(w.sink, ical_text(event));
}

}  // namespace

void begin_calendar(CalendarWriter& w, const StreamJob& job) {
    const Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent* cal = calendar.get();
    icalcomponent_add_property(cal, icalproperty_new_prodid("-//ORBWRIGHT//Skyledger transit report//EN"));
    icalcomponent_add_property(cal, icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal, icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(cal, icalproperty_new_method(ICAL_METHOD_PUBLISH));
    // The calendar without its events, its last line kept for the end: its events go between.
    std::string text = ical_text(cal);
    // The calendar's name is text like any other, its commas and semicolons escaped; the library
    // writes an X- property's value as it is given, so the line is written here, after the
    // calendar's own properties.
    const std::string method = "METHOD:PUBLISH\r\n";
    if (const std::size_t at = text.find(method); at != std::string::npos)
        text.insert(at + method.size(), folded_line("X-WR-CALNAME:" + escaped_text(job.job.title)));
    const std::size_t last = text.rfind("END:VCALENDAR");
    w.ending = text.substr(last);
    text.erase(last);
    put(w.sink, text);
}

void calendar_phenomenon(CalendarWriter& w, const StreamPhenomenon& p) {
    if (is_sky_event(p.printed)) {
        // A void-of-course Moon is an event of its span.
        if (p.until_utc) return;
        icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        add_common(event, p.uid, w.stamp, p.summary, sky_description(p), "Sky event");
        icalcomponent_add_property(event, icalproperty_new_dtstart(utc_time(p.utc)));
        put_event(w, event);
        return;
    }
    if (!w.content.exact || state_name(p.printed) != "exact") return;
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    add_common(event, p.uid, w.stamp, p.summary, exact_description(p), category_of(p.printed.kind));
    if (p.stationary) {
        // No time to the minute: an all-day event on the day it is printed under.
        icalcomponent_add_property(event, icalproperty_new_dtstart(date_value(p.printed_date)));
        icalcomponent_add_property(event, icalproperty_new_dtend(date_value(day_after(p.printed_date))));
    } else {
        // A minute long, the minute printed: calendars show an event without an end as an hour.
        icalcomponent_add_property(event, icalproperty_new_dtstart(utc_time(p.utc)));
        icalcomponent_add_property(event, icalproperty_new_dtend(utc_time(p.utc + 1)));
    }
    if (w.content.alarm_minutes) add_alarm(event, *w.content.alarm_minutes, p.summary);
    put_event(w, event);
}

void calendar_span(CalendarWriter& w, const StreamJob& job, const SpanRecord& span) {
    if (!w.content.spans) return;
    if (span.until) {
        // The void Moon from its beginning to its end, to the minute.
        icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        add_common(event, span.uid, w.stamp, span.summary, span.description, "Void of course");
        icalcomponent_add_property(event, icalproperty_new_dtstart(utc_time(span.begins_utc)));
        icalcomponent_add_property(event, icalproperty_new_dtend(utc_time(*span.until)));
        put_event(w, event);
        return;
    }
    const CivilDate first = span.entering ? local_date(span.entering->local) : job.period_start;
    const CivilDate last = span.leaving ? local_date(span.leaving->local) : job.period_end;
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    add_common(event, span.uid, w.stamp, span.summary + " (in orb)", span_description(span), "Span");
    icalcomponent_add_property(event, icalproperty_new_dtstart(date_value(first)));
    // The end of an all-day event is the day after its last day.
    icalcomponent_add_property(event, icalproperty_new_dtend(date_value(day_after(last))));
    put_event(w, event);
}

void end_calendar(CalendarWriter& w) { put(w.sink, w.ending); }

std::string calendar_text(const EventStream& stream, Minutes stamp, const CalendarContent& content) {
    std::string text;
    CalendarWriter w{{&text, nullptr}, stamp, content, {}};
    const StreamJob job = stream_job_of(stream);
    begin_calendar(w, job);
    for (const StreamPhenomenon& p : stream.phenomena) calendar_phenomenon(w, p);
    for (const StreamSpan& span : stream.spans) calendar_span(w, job, span_record(stream, span));
    end_calendar(w);
    return text;
}

}  // namespace events
