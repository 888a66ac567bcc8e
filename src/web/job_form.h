#pragma once
// The job form, checked field by field by the job checks of the job dialog's items, in the
// dialog's order, every field at once: the report zone's hours follow the zone (and, for a zone
// of the database, the starting date), the period's delta T the starting date and the zone.
// Once every field passed, the job is the options QXJOB takes for it: each value as typed, which
// passed its check, so QXJOB's checks of the same items give the same values; the answers to
// questions the values do not raise are left out.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "job_checks/job_values.h"
#include "web/form_fields.h"

namespace web {

// "chart" names a chart of the working directory, "" for world transits; the dates are
// MM/DD/YYYY; "zone_hours" answers the hours of a zone abbreviation the suite does not know,
// "delta_t" the delta T of a starting year the suite cannot compute it for.
struct JobForm {
    std::string chart{}, from{}, to{}, zone{}, zone_hours{}, delta_t{};
    bool houses = false, transits = false, wheel = false, interpretations = false, precession = false;
    bool progressions = false, naibod = false, directions = false, solar_returns = false, lunar_returns = false;
    bool sky_events = false;
    bool classic = false;  // the classic ephemeris instead of the precise one
};
// A flag that is not true or false counts as false; "mode" "classic" chooses the classic ephemeris.
JobForm job_form_of(const nlohmann::json& form);

struct JobCheck {
    FieldRefusals refusals;
    bool asks_zone_hours = false;
    bool asks_delta_t = false;
    std::optional<ReportZone> zone;  // once settled
    std::optional<int16_t> delta_t;
    std::string chart;               // NAME of the chart, "" for world transits
    std::string starting_date, ending_date;  // as stored, once they passed
    std::optional<long> days;        // the period's, once both dates passed
    // Once every field passed: the job as QXJOB's options (its chart as --natal with the
    // absolute path of the chart's file).
    std::vector<std::string> arguments;
};

// max_days: the longest period the server runs.
JobCheck check_job_form(const JobForm& form, int max_days);

// "refusals", "asks" {"zone_hours", "delta_t"}, and "zone" {"text", "zone_hours"} and "delta_t"
// once settled.
nlohmann::json job_check_json(const JobCheck& check);

}  // namespace web
