/*
 * Finds and reads the sky event texts, kept in three files where every text of a file has the same
 * number of lines. The station, sign and Moon functions work out a text's number, place_of turns
 * it into a first record, and read_sky_text fetches the lines. check_sky_text_files tests that all
 * three files are complete.
 */
#include "formats/sky_event_texts.h"

#include "common/files.h"
#include "formats/delineation_file.h"

std::string sky_text_file_name(SkyTextFile file) {
    switch (file) {
        case SkyTextFile::stations: return "SKYSTAT.DYS";
        case SkyTextFile::signs: return "SKYSIGN.DYS";
        case SkyTextFile::moon: return "SKYMOON.DYS";
    }
    return {};
}

int sky_text_lines(SkyTextFile file) {
    switch (file) {
        case SkyTextFile::stations: return 5;
        case SkyTextFile::signs: return 3;
        case SkyTextFile::moon: return 6;
    }
    return 0;
}

int sky_text_count(SkyTextFile file) {
    switch (file) {
        case SkyTextFile::stations: return 8 * 2;
        case SkyTextFile::signs: return 11 * 12;
        case SkyTextFile::moon: return moon_text_count;
    }
    return 0;
}

namespace {

SkyTextPlace place_of(SkyTextFile file, int text) {
    // Texts and records both count from 1: station text 3 starts at record (3 - 1) * 5 + 1 = 11.
    return {file, (text - 1) * sky_text_lines(file) + 1, sky_text_lines(file)};
}

}  // namespace

SkyTextPlace station_text_place(int body, bool retrograde) {
    // Bodies 3 to 10 have two texts each, retrograde before direct: body 4 gives texts 3 and 4,
    // body 10 direct the last, 16.
    return place_of(SkyTextFile::stations, (body - 3) * 2 + (retrograde ? 1 : 2));
}

// Twelve signs per body in a row: body 2 in sign 1 is text 13.
SkyTextPlace sign_text_place(int body, int sign) { return place_of(SkyTextFile::signs, (body - 1) * 12 + sign); }

SkyTextPlace moon_text_place(MoonText text) { return place_of(SkyTextFile::moon, static_cast<int>(text)); }

Outcome<std::vector<std::string>> read_sky_text(const SkyTextPlace& place) {
    const int reached = sky_text_count(place.file) * sky_text_lines(place.file);
    return read_text_records(sky_text_file_name(place.file), reached, place.first_record, place.lines);
}

Outcome<Done> check_sky_text_files() {
    for (int n = 1; n <= sky_text_file_count; ++n) {
        const auto file = static_cast<SkyTextFile>(n);
        const std::string name = sky_text_file_name(file);
        const int reached = sky_text_count(file) * sky_text_lines(file);
        const Outcome<std::vector<std::string>> read = read_text_records(name, reached, 1, reached);
        if (!read) return failure(read.message);
        // A read can succeed with fewer lines than asked for, so the count is tested as well.
        if (static_cast<int>(read->size()) < reached)
            return failure("Sky event texts " + name + " are missing or short; prepare the directory again "
                           "with QXSETUP.");
    }
    return done();
}
