#include "formats/working_directory_files.h"

#include <filesystem>
#include <system_error>

#include "common/chart_points.h"
#include "common/console.h"
#include "formats/delineation_addressing.h"

std::vector<std::string> prepared_directory_files() {
    std::vector<std::string> names = {"ASPECT.DAT"};
    // The planet tables are named after their planets, points 6 (Jupiter) to 10 (Pluto).
    for (int point = 6; point <= 10; ++point) names.push_back(upper_case(point_name(point)) + ".EPH");
    for (int body = 1; body <= transiting_body_count; ++body) {
        names.push_back(delineation_file_name(body, DelineationKind::transit_natal));
        // A pair's file is its lower-numbered body's, so the node has none of its own.
        if (body < transiting_body_count)
            names.push_back(delineation_file_name(body, DelineationKind::transit_transit));
        names.push_back(delineation_file_name(body, DelineationKind::house));
    }
    return names;
}

std::vector<std::string> missing_prepared_files() {
    std::vector<std::string> missing;
    for (const std::string& name : prepared_directory_files()) {
        std::error_code error;
        // With the error_code argument an absent file sets error instead of throwing, so the loop
        // goes on to the remaining names.
        const std::uintmax_t size = std::filesystem::file_size(name, error);
        if (error || size == 0) missing.push_back(name);
    }
    return missing;
}
