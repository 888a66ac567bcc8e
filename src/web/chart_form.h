#pragma once
// The chart form, checked field by field by the job checks of the natal data dialog's items, in
// the dialog's order, every field at once: a field whose check depends on others (the zone on
// the date and clock time, the delta T on the date and zone, the coordinates on the places the
// atlas finds for the place, a zone left to the atlas on the place the latitude takes) is judged
// once those passed. Once every field passed, the natal data are built from the checked values
// as the dialog and QXJOB build them.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "atlas/atlas.h"
#include "formats/natal_data_file.h"
#include "job_checks/zone_checks.h"
#include "web/form_fields.h"

namespace web {

// The fields as typed. "time" is on the 12-hour clock with "am_pm"; "zone_hours" answers the
// hours of a zone abbreviation the suite does not know, "moment" (1 or 2) which of the two times
// a repeated clock time was, "delta_t" the delta T of a year the suite cannot compute it for.
// Every member starts empty, so a caller names only the fields it gives.
struct ChartForm {
    std::string file{}, name{}, date{}, time{}, am_pm{}, zone{}, zone_hours{}, moment{}, delta_t{}, house_system{},
        place{}, latitude{}, longitude{}, zodiac{};
};
// A value that is not a text counts as empty.
ChartForm chart_form_of(const nlohmann::json& form);

// A place of the atlas whose coordinates an empty latitude or longitude takes.
struct OfferedPlace {
    int number = 0;  // in the list the atlas gives for the place, from 1
    atlas::Place place;
};

struct ChartCheck {
    FieldRefusals refusals;
    // The questions the dialog would ask for these values beyond the ten items.
    bool asks_zone_hours = false;
    bool asks_moment = false;
    bool asks_delta_t = false;
    // The zone of the database at the birth's date and clock time, once those passed: a
    // skipped or repeated clock time with both candidates.
    std::optional<BirthZone> database_zone;
    std::string database_zone_name;
    // The zone and delta T of the birth, once settled.
    std::optional<ZoneCandidate> zone;
    std::optional<int16_t> delta_t;
    std::optional<OfferedPlace> offered_latitude;
    std::optional<OfferedPlace> offered_longitude;
    std::string chart;  // NAME of the file field, when it passed
    // Once every field passed.
    std::optional<NatalData> natal;
};

ChartCheck check_chart_form(const ChartForm& form);

// The check for the page: "refusals", "asks" {"zone_hours", "moment", "delta_t"}, "birth" (the
// zone's abbreviation, hours and offset and the delta T, once settled), "clock" {"kind",
// "earlier", "later"} for a skipped or repeated clock time, and "offered" {"latitude",
// "longitude"}: the place and value an empty answer takes.
nlohmann::json chart_check_json(const ChartCheck& check);

}  // namespace web
