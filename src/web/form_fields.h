#pragma once
// The page's two forms, field by field, and the option of QXJOB each field stands for. A form
// becomes the argument vector of the job the command line would run, and a refusal of the
// command line, which begins with the options it concerns as they were typed, goes back beside
// the fields of those options.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace web {

// One option as the form gives it: the field it comes from, its name and its value (none for an
// option without one, such as --houses).
struct GivenOption {
    std::string field;
    std::string option;
    std::optional<std::string> value;
};
using GivenOptions = std::vector<GivenOption>;

// name value name value ..., as QXJOB takes them.
std::vector<std::string> argument_vector(const GivenOptions& given);

// The chart form: the texts "file" (the chart's name in the working directory), "name", "date"
// (M/D/YYYY), "time" (on the 12-hour clock), "am_pm", "zone", "zone_hours", "delta_t",
// "house_system", "place", "latitude", "longitude" and "zodiac". An empty "file" gives no
// --save; empty "zone_hours" and "delta_t", which answer questions only some births raise, are
// left out. A value that is not a text counts as empty.
GivenOptions chart_options(const nlohmann::json& form);

// The job form: "from", "to", "zone", "zone_hours", "delta_t" (texts), "houses", "transits",
// "wheel", "interpretations", "precession", "sky_events" (true or false) and "mode" ("precise"
// or "classic"). The chart is the natal data file at natal_path, or none (world transits) when
// natal_path is empty; either stands for the field "chart".
GivenOptions job_options(const nlohmann::json& form, const std::string& natal_path);

// The text of a form field; "" when it is missing or not a text.
std::string field_text(const nlohmann::json& form, const char* field);

// What a refusal concerns: the given options it begins with, typed as given and followed by
// ": " and what was said about them; or, when it begins otherwise ("the period needs --from"),
// the given option it names first, with the whole message as what was said. No option when it
// names none of them.
struct RefusalSubject {
    std::vector<std::size_t> options;  // indexes into the given options
    std::string said;
};
RefusalSubject subject_of(const std::string& message, const GivenOptions& given);

// Options that answer a question only some values raise (the hours of a zone the suite does not
// know, the delta T of the years whose delta T is asked): left out where the command line says
// it does not take them.
bool is_follow_up(const std::string& option);
// A value for the option that every check accepts, to stand in for a refused one so the other
// fields can be checked: the option's value changed, or the option left out (false when the
// option has no such value, as for the chart of a job).
bool stand_in_for(GivenOptions& given, std::size_t index);

}  // namespace web
