#pragma once
// The charts of the server's working directory, which is the server's current directory: the
// saved natal data files NAME.NAT, listed, shown in the form's notation, saved and deleted. A
// chart is named by NAME alone, checked as job entry checks a typed file name; no path comes
// from the page. Saving and deleting hold the working directory's run lock, so job entry or a
// stage running there meanwhile is never disturbed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/outcome.h"
#include "formats/natal_data_file.h"
#include "job_checks/checked.h"

namespace web {

struct ChartEntry {
    std::string file;           // NAME, without ".NAT"
    Outcome<NatalData> data;    // the reader's message when the file is damaged
};

// Every NAME.NAT of the working directory, by name.
std::vector<ChartEntry> list_charts();

// NAME as job entry takes a typed file name (upper case, a plain name; ".NAT" dropped), or its
// refusal.
Checked<std::string> check_chart_name(std::string_view typed);
// The same name, or "" when the text is no such name.
std::string chart_name_of(const std::string& typed);
// The absolute path of NAME.NAT, or "" when there is no such chart.
std::string natal_file_path(const std::string& name);

// The chart in the chart form's fields (those of ChartForm), with a few more for showing it:
// "iso_date", "utc_offset", "house_system_name", "zodiac_name", and "problem" for a damaged file.
nlohmann::json chart_json(const ChartEntry& entry);
// Local time minus UTC, from hours positive west: "UTC-04:00", "UTC+05:30".
std::string utc_offset_text(float hours_west);

// Writes the natal data as NAME.NAT and deletes NAME.CHT computed from the old data, as job
// entry does; the message of what went wrong.
Outcome<Done> save_chart(const std::string& name, const NatalData& data);
// Deletes NAME.NAT and NAME.CHT; the message of what went wrong.
Outcome<Done> delete_chart(const std::string& name);

}  // namespace web
