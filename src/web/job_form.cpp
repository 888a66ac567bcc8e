#include "web/job_form.h"

#include <nlohmann/json.hpp>

#include "formats/file_names.h"
#include "formats/natal_data_file.h"
#include "job_checks/date_checks.h"
#include "job_checks/delta_t.h"
#include "job_checks/job_numbers.h"
#include "job_checks/zone_checks.h"
#include "web/chart_store.h"
#include "web/job_runs.h"

namespace web {

namespace {

constexpr std::string_view needs_chart = "Only a job compared against a chart has this; world transits have none";
constexpr std::string_view naibod_alone = "The Naibod rate is a rate of the progressions: choose the progressions too";

struct Flag {
    const char* field;
    const char* option;
    bool JobForm::*value;
    bool needs_a_chart;
};
// The options of the report in the order QXJOB lists them.
constexpr Flag flags[] = {
    {"houses", "--houses", &JobForm::houses, true},
    {"transits", "--transits", &JobForm::transits, false},
    {"wheel", "--wheel", &JobForm::wheel, true},
    {"precession", "--precession", &JobForm::precession, false},
    {"progressions", "--progressions", &JobForm::progressions, true},
    {"naibod", "--naibod", &JobForm::naibod, true},
    {"directions", "--directions", &JobForm::directions, true},
    {"solar_returns", "--solar-returns", &JobForm::solar_returns, true},
    {"lunar_returns", "--lunar-returns", &JobForm::lunar_returns, true},
    {"sky_events", "--sky-events", &JobForm::sky_events, false},
};

// The chart the job is compared against: its natal data file, which must be readable. Its
// absolute path, or the refusal.
Outcome<std::string> chart_file(const std::string& typed, JobCheck& check) {
    check.chart = chart_name_of(typed);
    const std::string path = check.chart.empty() ? std::string() : natal_file_path(check.chart);
    if (path.empty()) return failure("There is no chart named " + typed + ".");
    // Read by its name in the working directory, so a message names no folder of the server's.
    if (const Outcome<NatalData> data = read_natal_data(check.chart + std::string(natal_extension)); !data)
        return failure(data.message);
    return path;
}

}  // namespace

JobForm job_form_of(const nlohmann::json& form) {
    JobForm job{field_text(form, "chart"), field_text(form, "from"),       field_text(form, "to"),
                field_text(form, "zone"),  field_text(form, "zone_hours"), field_text(form, "delta_t")};
    for (const Flag& f : flags) job.*f.value = field_flag(form, f.field);
    job.interpretations = field_flag(form, "interpretations");
    job.classic = field_text(form, "mode") == "classic";
    return job;
}

JobCheck check_job_form(const JobForm& form, int max_days) {
    JobCheck check;
    FieldRefusals& r = check.refusals;
    std::vector<std::string> arguments;

    // The menu's choice: a chart, or world transits without one.
    const bool compare_with_chart = !form.chart.empty();
    if (compare_with_chart) {
        const Outcome<std::string> path = chart_file(form.chart, check);
        if (!path) r.add_own("chart", path.message);
        arguments = {"--natal", path.value.value_or(std::string())};
    } else {
        arguments = {"--world"};
    }
    for (const Flag& f : flags)
        if (form.*f.value && f.needs_a_chart && !compare_with_chart) r.add_own(f.field, std::string(needs_chart));
    if (form.naibod && !form.progressions) r.add_own("naibod", std::string(naibod_alone));

    // The period, the report's zone and the period's delta T.
    const std::optional<std::string> starting = take(r, "from", check_period_date(form.from, PeriodEnd::starting));
    const std::optional<std::string> ending = take(r, "to", check_period_date(form.to, PeriodEnd::ending));
    if (starting) check.starting_date = *starting;
    if (ending) check.ending_date = *ending;
    if (starting && ending) {
        check.days = period_days(*starting, *ending);
        if (check.days)
            if (std::optional<std::string> refusal = period_refusal(*check.days, max_days)) r.add_own("to", *refusal);
    }
    arguments.insert(arguments.end(), {"--from", form.from, "--to", form.to});

    const std::optional<ZoneText> zone = take(r, "zone", check_zone_text(form.zone, false));
    arguments.insert(arguments.end(), {"--zone", form.zone});
    // A short name the database knows (CET) is its zone unless hours are typed for it, which
    // keep the abbreviation with those hours.
    std::optional<float> typed_hours;
    bool hours_refused = false;
    if (zone && zone->short_name()) {
        check.asks_zone_hours = true;
        const std::optional<std::optional<float>> hours = take(r, "zone_hours", check_hours_or_zone(form.zone_hours));
        hours_refused = !hours;
        if (hours && *hours) {
            typed_hours = **hours;
            arguments.insert(arguments.end(), {"--zone-hours", form.zone_hours});
        }
    }
    const bool database_zone = zone && !zone->zone_name.empty() && !typed_hours;
    if (hours_refused) {
        // No zone is settled until its hours are right.
    } else if (typed_hours) {
        check.zone = ReportZone{zone->abbreviation, *typed_hours};
    } else if (database_zone) {
        // The hours kept with the job are those in force at the starting date.
        if (starting) check.zone = ReportZone{zone->zone_name, report_zone_hours_west(zone->zone_name, *starting)};
    } else if (zone) {
        std::optional<float> hours = known_zone_hours(zone->abbreviation);
        if (!hours) {
            check.asks_zone_hours = true;
            hours = take(r, "zone_hours", check_zone_hours(form.zone_hours));
            arguments.insert(arguments.end(), {"--zone-hours", form.zone_hours});
        }
        if (hours) check.zone = ReportZone{zone->abbreviation, *hours};
    }
    if (starting && zone) {
        const JobDate start = parse_job_date(*starting).value_or(JobDate{});
        const std::string& text = database_zone ? zone->zone_name : zone->abbreviation;
        check.delta_t = delta_t_of(text, start.month, start.day, start.year);
        if (!check.delta_t) {
            check.asks_delta_t = true;
            check.delta_t = take(r, "delta_t", check_delta_t(form.delta_t));
            arguments.insert(arguments.end(), {"--delta-t", form.delta_t});
        }
    }

    if (!r.empty()) return check;
    for (const Flag& f : flags)
        if (form.*f.value) arguments.emplace_back(f.option);
    if (!form.interpretations) arguments.emplace_back("--no-interpretations");
    arguments.emplace_back(form.classic ? "--classic" : "--precise");
    check.arguments = std::move(arguments);
    return check;
}

nlohmann::json job_check_json(const JobCheck& check) {
    nlohmann::json body = {{"refusals", refusals_json(check.refusals)},
                           {"asks", {{"zone_hours", check.asks_zone_hours}, {"delta_t", check.asks_delta_t}}}};
    if (check.zone) body["zone"] = {{"text", check.zone->text}, {"zone_hours", plain_number(check.zone->hours_west)}};
    if (check.delta_t) body["delta_t"] = std::to_string(*check.delta_t);
    if (check.days) body["days"] = *check.days;
    return body;
}

}  // namespace web
