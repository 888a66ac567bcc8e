/*
 * Keeps each chart as up to two files in the current directory: NAME plus natal_extension for the
 * birth data and NAME plus chart_extension for the chart computed from them. Functions given a
 * NAME test it again with is_plain_file_name before they build a path, so a refused name reaches
 * no file. Reading takes no lock, while save_chart and delete_chart do their work inside
 * locked_change. chart_json turns a stored record back into form text.
 */
#include "web/chart_store.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "atlas/atlas.h"
#include "common/console.h"
#include "common/chart_points.h"
#include "common/files.h"
#include "common/run_lock.h"
#include "formats/file_names.h"
#include "job_checks/job_numbers.h"
#include "job_checks/option_checks.h"

namespace web {

namespace {

namespace fs = std::filesystem;

// Blanks inside the text stay; a text of blanks alone becomes empty.
std::string without_trailing_blanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Degrees as the files keep them (south or west as 360 minus the value) to signed degrees.
double signed_degrees(float stored) {
    // A stored 286.0 becomes -74.0, which is 74 degrees west; exactly 180 stays positive.
    const double value = static_cast<double>(stored);
    return value > 180.0 ? value - 360.0 : value;
}

// Hundred-thousandths of a degree. A float such as 40.7 is held slightly off, so the product is
// rounded, here to 4070000, where a plain cast could lose a unit.
int32_t atlas_units(double degrees) { return static_cast<int32_t>(std::lround(degrees * 100000.0)); }

// Hours as entered on the 12-hour clock: "10:30", or "10:30:15" when there are seconds.
std::string clock_text(float clock_time) {
    // Rounding to whole seconds before splitting keeps the parts consistent: 10.5 gives 37800
    // seconds and "10:30", 10.504167 gives 37815 and "10:30:15".
    const long seconds = std::lround(static_cast<double>(clock_time) * 3600.0);
    char text[32];
    if (seconds % 60 == 0)
        std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 3600, (seconds / 60) % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return text;
}

// The run lock of the working directory while a chart file is changed.
Outcome<Done> locked_change(const std::function<Outcome<Done>()>& change) {
    // The lock stays in scope until change() has returned. When it is not held, change() is never
    // called and the caller gets the lock's refusal.
    const RunLock lock = lock_working_directory();
    if (!lock.held()) return failure(lock.refusal);
    return change();
}

}  // namespace

std::vector<ChartEntry> list_charts() {
    std::vector<ChartEntry> charts;
    std::error_code error;
    // With the error code, a directory that cannot be opened gives an empty list instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) {
        const std::string file = entry.path().filename().string();
        if (file.size() <= 4 || !file.ends_with(natal_extension)) continue;
        const std::string name = file.substr(0, file.size() - 4);
        if (!is_plain_file_name(name) || !entry.is_regular_file(error)) continue;
        // A damaged file is listed too: its entry carries the reader's message, which chart_json
        // shows as "problem".
        charts.push_back({name, read_natal_data(file)});
    }
    // The directory iterator promises no order.
    std::sort(charts.begin(), charts.end(), [](const ChartEntry& a, const ChartEntry& b) { return a.file < b.file; });
    return charts;
}

Checked<std::string> check_chart_name(std::string_view typed) {
    // Upper case comes first, so that "smith.nat" matches the extension and yields "SMITH". A text
    // that is nothing but the extension is not shortened; check_file_name judges it whole.
    std::string name = upper_case(typed);
    const std::string_view extension = natal_extension;
    if (name.size() > extension.size() && name.ends_with(extension)) name.resize(name.size() - extension.size());
    return check_file_name(name, "File name");
}

std::string chart_name_of(const std::string& typed) {
    const Checked<std::string> name = check_chart_name(typed);
    return name ? *name : std::string();
}

std::string utc_offset_text(float hours_west) {
    // West is positive in the files, so the sign turns: 5.0 gives -300 minutes and "UTC-05:00",
    // -5.5 gives 330 and "UTC+05:30". The sign is printed apart from the digits because an offset
    // of -30 minutes has the hour part 0, which would lose it.
    const long minutes = std::lround(-static_cast<double>(hours_west) * 60.0);
    char text[32];
    std::snprintf(text, sizeof text, "UTC%c%02ld:%02ld", minutes < 0 ? '-' : '+', std::labs(minutes) / 60,
                  std::labs(minutes) % 60);
    return text;
}

std::string natal_file_path(const std::string& name) {
    if (!is_plain_file_name(name)) return {};
    const std::string file = name + natal_extension;
    std::error_code error;
    // A directory of that name counts as no chart, as does a file whose status cannot be read.
    if (!fs::is_regular_file(file, error)) return {};
    return fs::absolute(file, error).string();
}

nlohmann::json chart_json(const ChartEntry& entry) {
    nlohmann::json chart = {{"file", entry.file}};
    if (!entry.data) {
        chart["problem"] = entry.data.message;
        return chart;
    }
    const NatalData& d = *entry.data;
    char iso[32];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", d.year, d.month, d.day);
    chart.update({{"name", without_trailing_blanks(d.name)},
                  {"date", std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year)},
                  {"iso_date", iso},
                  {"time", clock_text(d.clock_time)},
                  {"am_pm", d.am_pm},
                  {"zone", without_trailing_blanks(d.zone_abbreviation)},
                  {"zone_hours", plain_number(d.zone_hours)},
                  {"utc_offset", utc_offset_text(d.zone_hours)},
                  {"delta_t", std::to_string(d.delta_t)},
                  {"house_system", std::to_string(d.house_system)},
                  {"house_system_name", std::string(house_system_name(d.house_system))},
                  {"place", without_trailing_blanks(d.place)},
                  {"latitude", atlas::latitude_text(atlas_units(signed_degrees(d.latitude)))},
                  {"longitude", atlas::longitude_text(atlas_units(signed_degrees(d.longitude)))},
                  {"zodiac", d.zodiac == 1 ? "S" : "T"},
                  {"zodiac_name", d.zodiac == 1 ? "Sidereal" : "Tropical"}});
    return chart;
}

Outcome<Done> save_chart(const std::string& name, const NatalData& data) {
    if (!is_plain_file_name(name)) return failure(std::string(unsafe_file_name));
    return locked_change([&]() -> Outcome<Done> {
        const std::string natal = name + natal_extension;
        const std::string chart = name + chart_extension;
        // Writing comes first: if it fails, the old computed chart has not been touched.
        if (!write_natal_data(natal, data)) return failure(natal + " cannot be written");
        // The chart computed from the old birth data would be taken instead of the new ones.
        if (exists_removing_empty(chart) && !delete_file(chart))
            return failure("the old chart file " + chart + " cannot be deleted");
        return done();
    });
}

Outcome<Done> delete_chart(const std::string& name) {
    if (!is_plain_file_name(name)) return failure(std::string(unsafe_file_name));
    return locked_change([&]() -> Outcome<Done> {
        const std::string natal = name + natal_extension;
        const std::string chart = name + chart_extension;
        // The computed chart goes first, so a failure here leaves the birth data in place, the
        // chart still listed and the deletion repeatable. A file that does not exist is no
        // failure.
        if (exists_removing_empty(chart) && !delete_file(chart)) return failure(chart + " cannot be deleted");
        if (exists_removing_empty(natal) && !delete_file(natal)) return failure(natal + " cannot be deleted");
        return done();
    });
}

}  // namespace web
