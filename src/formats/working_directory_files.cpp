/*
 * Lists the data files a working directory needs, picks out the absent ones and words the refusal.
 * The order of the list carries through: the first missing name in it is the one the message
 * shows.
 */
#include "formats/working_directory_files.h"

#include "common/chart_points.h"
#include "common/files.h"
#include "formats/delineation_addressing.h"
#include "formats/file_names.h"
#include "formats/planet_table.h"

std::vector<std::string> prepared_directory_files() {
    std::vector<std::string> names = {aspect_file_name};
    for (int planet = 1; planet <= 5; ++planet) names.push_back(planet_table_file(planet).name);
    // With 11 transiting bodies this gives 11 + 10 + 11 = 32 names, 38 with the aspect and planet
    // tables.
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
    for (const std::string& name : prepared_directory_files())
        if (!file_present(name)) missing.push_back(name);
    return missing;
}

std::string missing_files_text(const std::vector<std::string>& missing) {
    // The list must not be empty, since front() has no defined result then. Three missing files
    // give the first name and "(and 2 other data files)".
    std::string what = missing.front() + " is missing";
    if (missing.size() == 2) what += " (and 1 other data file)";
    if (missing.size() > 2) what += " (and " + std::to_string(missing.size() - 1) + " other data files)";
    return what;
}
