#pragma once
// The interpretation texts of the sky events, shipped like the delineation files and read with
// the same checks (formats/delineation_file.h): records of 64 bytes numbered from 1, each a
// printed line. Three files: SKYSTAT.DYS the stations of Mercury to Pluto (for each body its
// retrograde then its direct station), SKYSIGN.DYS each transiting body's entry into each sign
// (bodies in order, each with Aries to Pisces), SKYMOON.DYS the lunations, the eclipses and the
// void-of-course Moon. Every text of a file has the same number of lines.
#include <string>
#include <vector>

#include "common/outcome.h"

enum class SkyTextFile { stations = 1, signs = 2, moon = 3 };
inline constexpr int sky_text_file_count = 3;

// Where one text stands.
struct SkyTextPlace {
    SkyTextFile file = SkyTextFile::stations;
    int first_record = 1;
    int lines = 0;
};

// "SKYSTAT.DYS", "SKYSIGN.DYS" or "SKYMOON.DYS".
std::string sky_text_file_name(SkyTextFile file);
int sky_text_lines(SkyTextFile file);
// The number of texts of a file, and so its last record: texts x lines.
int sky_text_count(SkyTextFile file);

// The texts of SKYMOON.DYS in record order.
enum class MoonText {
    new_moon = 1, first_quarter, full_moon, last_quarter,
    total_solar_eclipse, annular_solar_eclipse, hybrid_solar_eclipse, partial_solar_eclipse,
    total_lunar_eclipse, partial_lunar_eclipse, penumbral_lunar_eclipse,
    void_of_course
};
inline constexpr int moon_text_count = 12;

// Station of body 3 (Mercury) to 10 (Pluto).
SkyTextPlace station_text_place(int body, bool retrograde);
// Body 1 to 11 entering sign 1 (Aries) to 12 (Pisces).
SkyTextPlace sign_text_place(int body, int sign);
SkyTextPlace moon_text_place(MoonText text);

// The lines of one text; none when its file is absent. A damaged file gives its message.
Outcome<std::vector<std::string>> read_sky_text(const SkyTextPlace& place);
// Every sky text file present and sound; the message of the first one that is not.
Outcome<Done> check_sky_text_files();
