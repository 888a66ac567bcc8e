/*
 * Turns each return moment found for a job into natal data and a computed chart, saved as a pair
 * of files. make_return_charts finds the moments, passes each through return_natal_data and the
 * chart computation, then writes the natal data before the chart. One PlaceSource serves both the
 * search and the charts, so they share one ephemeris mode. With write false the moments are still
 * searched, but only the names are collected.
 */
#include "stages/prep/return_charts.h"

#include <optional>
#include <vector>

#include "astronomy/progressions.h"
#include "common/files.h"
#include "common/record_text.h"
#include "formats/chart_file_layout.h"
#include "formats/file_names.h"
#include "formats/technique_request.h"
#include "stages/calc/natal_chart.h"

namespace {

// The name of the return chart: the natal name cut to 12 characters, then " SR 1990" or
// " LR 19900314" (24 characters at most, as a natal name).
std::string return_name(const StageStateBlock& block, const ReturnMoment& moment) {
    std::string base = without_surrounding_blanks(block.natal_name).substr(0, 12);
    const std::string& file = moment.chart_name;
    // Skips the last underscore and the two characters after it, so an ending such as _SR1990
    // leaves 1990. The chart name must therefore contain an underscore with at least two
    // characters behind it.
    return base + (moment.body == 1 ? " SR " : " LR ") + file.substr(file.rfind('_') + 3);
}

}  // namespace

NatalData return_natal_data(const StageStateBlock& block, const ReturnMoment& moment) {
    NatalData data;
    data.name = return_name(block, moment);
    data.year = moment.year;
    data.month = moment.month;
    data.day = moment.day;
    // On the 12-hour clock as the natal data dialog keeps it: 0:30 is 12:30 AM.
    const int hours = moment.seconds_of_day / 3600;
    const int minutes = moment.seconds_of_day / 60 % 60;
    const int seconds = moment.seconds_of_day % 60;
    const int hours_12 = hours % 12 == 0 ? 12 : hours % 12;
    // The clock time is kept in hours with a fraction: 13:30:36 becomes 1 + 0.5 + 0.01 = 1.51, and
    // PM carries the other twelve hours.
    data.clock_time = static_cast<float>(hours_12) + static_cast<float>(minutes) / 60.0f +
                      static_cast<float>(seconds) / 3600.0f;
    data.am_pm = hours < 12 ? "AM" : "PM";
    data.zone_abbreviation = "UT  ";
    data.zone_hours = 0;
    data.delta_t = moment.delta_t;
    // The house system is masked but not shifted, while the two options below are shifted down
    // before their bits are cut out.
    data.house_system = static_cast<int16_t>(block.chart_flags & chart_flag_house_system_mask);
    data.zodiac = (block.chart_flags & chart_flag_sidereal) != 0 ? 1 : 0;
    data.option_111 = static_cast<int16_t>((block.chart_flags >> chart_flag_two_bit_option_shift) & 3);
    data.option_122 = static_cast<int16_t>((block.chart_flags >> chart_flag_one_bit_option_shift) & 1);
    const std::optional<TechniqueRequest> request = technique_request_of(block.techniques, block.return_place);
    // A place given with the request wins, and the return here skips the birth place altogether.
    if (request && request->return_place) {
        data.place = request->return_place->name;
        data.latitude = request->return_place->latitude;
        data.longitude = request->return_place->longitude;
        return data;
    }
    // The birth place as the natal data file holds it, whose coordinates the chart file keeps
    // only to a hundredth of a degree.
    data.place = block.natal_place;
    data.latitude = block.natal_latitude;
    data.longitude = block.natal_longitude;
    const std::string natal_file = natal_file_name_of(block.chart_file_name);
    // The block's coordinates, set above, stay in force when the natal file is absent or cannot be
    // read; neither case is an error.
    if (!natal_file.empty() && exists_removing_empty(natal_file))
        if (const Outcome<NatalData> birth = read_natal_data(natal_file)) {
            data.latitude = birth->latitude;
            data.longitude = birth->longitude;
        }
    return data;
}

Outcome<Done> make_return_charts(const StageStateBlock& block, bool write, std::vector<std::string>& chart_files) {
    const std::optional<TechniqueRequest> request = technique_request_of(block.techniques, block.return_place);
    // A job that asks for no returns succeeds and leaves the list as it was.
    if (!request || !request->returns()) return done();
    PlaceSource source;
    source.mode = working_directory_mode();
    const Outcome<std::vector<ReturnMoment>> returns = returns_of_job(source, block, *request);
    if (!returns) return failure("The returns of the period cannot be found: " + returns.message);
    for (const ReturnMoment& moment : *returns) {
        // The name is added before the write test, so the list is the same whether or not files
        // are written. After a failure it also holds the chart that failed.
        chart_files.push_back(moment.chart_name + chart_extension);
        if (!write) continue;
        const NatalData data = return_natal_data(block, moment);
        NatalChartValues chart;
        std::string notice;
        if (const Outcome<Done> computed = natal_chart_values(data, 0, source.tables, chart, notice, source.mode);
            !computed)
            return failure("The return chart " + moment.chart_name + " cannot be computed: " + computed.message);
        const std::string natal_name = moment.chart_name + natal_extension;
        if (!write_natal_data(natal_name, data))
            return failure("The natal data file " + natal_name + " cannot be written.");
        const std::string chart_name = moment.chart_name + chart_extension;
        if (const Outcome<Done> written = write_chart_file(chart_name, chart_record_of(data, chart)); !written)
            return failure(written.message + ".");
    }
    return done();
}
