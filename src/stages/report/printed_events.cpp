/*
 * Copies report data into event journal records: the job's settings when its report starts, and
 * one event for each phenomenon line. record_printed_event starts from journal_event_at, which
 * sets the day, minute, printed time and zone, and then adds bodies, positions, aspect and text
 * before handing the record on. Yes/no fields of the state block become booleans on the way.
 */
#include "stages/report/printed_events.h"

#include "common/record_text.h"

namespace report {

namespace {

JournalPosition journal_position(const PositionText& p) {
    return {p.sign, p.degrees, p.minutes, p.retrograde};
}

}  // namespace

void record_report_job(EventJournal& journal, const StageStateBlock& block, bool sky_events) {
    JournalJob job;
    job.title = report_title(block);
    job.compare_with_chart = is_yes(block.compare_with_chart);
    job.natal_name = block.natal_name;
    job.natal_julian_day = block.natal_julian_day;
    job.natal_latitude = block.natal_latitude;
    job.natal_longitude = block.natal_longitude;
    job.chart_flags = block.chart_flags;
    job.starting_date = block.starting_date;
    job.ending_date = block.ending_date;
    job.print_interpretations = is_yes(block.print_interpretations);
    job.precession_correction = is_yes(block.precession_correction);
    job.delta_t = block.delta_t;
    job.sky_events = sky_events;
    record_job(journal, job);
}

JournalEvent journal_event_at(const std::string& date_text, const PrintedTime& at, const std::string& time_text) {
    JournalEvent e;
    e.date_text = date_text;
    e.minute = at.minute;
    e.time_text = time_text;
    // A zone of the tz database gives each instant its own abbreviation and hours.
    e.zone_abbreviation = at.abbreviation;
    e.hours_from_greenwich = at.hours_from_greenwich;
    return e;
}

void record_printed_event(EventJournal& journal, const StageStateBlock& block, const PrintedLine& line,
                          const Phenomenon& entry, const PhenomenonPositions& positions,
                          const std::vector<std::string>& interpretation) {
    JournalEvent e = journal_event_at(line.date_text, line.at, line.time_text);
    e.kind = static_cast<PhenomenonKind>(entry.kind);
    e.state = entry.state;
    // Between two moving bodies the journal reverses the entry's order: its other body comes first
    // and its body second. The positions must follow that order, and a second position is filled
    // in for this kind alone.
    e.first = entry.kind == transit_transit_kind ? entry.other : entry.body;
    e.first_position = journal_position(positions.first);
    e.second = entry.kind == transit_transit_kind ? entry.body : entry.other;
    if (entry.kind == transit_transit_kind) e.second_position = journal_position(positions.second);
    e.aspect = entry.aspect;
    // An entry into a house has no aspect, so its aspect number must not be used to index the name
    // and angle tables.
    if (entry.kind != house_ingress_kind) {
        e.aspect_name = without_surrounding_blanks(block.aspect_names[entry.aspect]);
        e.aspect_angle = block.aspect_angles[entry.aspect];
    }
    e.text = line.text;
    e.state_word = std::string(printed_state_word(entry));
    e.interpretation = interpretation;
    record_event(journal, e);
}

}  // namespace report
