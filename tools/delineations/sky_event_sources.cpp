/*
 * Describes the sky event texts as layouts, so that the delineation compiler can check and write
 * them like its other files. sky_text_layout walks the texts of one file, pairing the heading
 * built here with the place that the addressing functions give. The order of these loops is the
 * order in which a source must give its texts, because the compiler reports a heading that comes
 * early or late.
 */
#include "tools/delineations/sky_event_sources.h"

#include "common/chart_points.h"
#include "formats/phenomenon_wording.h"

namespace {

void add(DelineationFileLayout& layout, const SkyTextPlace& place, std::string heading) {
    layout.texts.push_back({std::move(heading), place.first_record, place.lines});
}

}  // namespace

std::string station_heading(int body, bool retrograde) {
    return std::string(point_name(body)) + (retrograde ? " stations retrograde" : " stations direct");
}

std::string sign_heading(int body, int sign) {
    return std::string(point_name(body)) + " enters " + std::string(zodiac_sign_name(sign));
}

// The lunations, then the eclipses in the order of their states, then the void Moon.
std::string moon_heading(MoonText text) {
    // MoonText counts from 1 while lunation_name counts from 0, hence n - 1. For the eclipses the
    // count restarts after last_quarter, so the first of them asks for eclipse_name(1).
    const int n = static_cast<int>(text);
    if (n <= static_cast<int>(MoonText::last_quarter)) return std::string(lunation_name(n - 1));
    if (n <= static_cast<int>(MoonText::penumbral_lunar_eclipse))
        return std::string(eclipse_name(n - static_cast<int>(MoonText::last_quarter)));
    return "Void-of-course Moon";
}

DelineationFileLayout sky_text_layout(SkyTextFile file) {
    // The body and kind keep their defaults, and file_of copies them into the compiled file.
    DelineationFileLayout layout;
    layout.file_name = sky_text_file_name(file);
    // The source shares the output's name up to the dot, with .txt as its extension.
    layout.source_name = layout.file_name.substr(0, layout.file_name.find('.')) + ".txt";
    switch (file) {
        // Eight bodies with two stations each make 16 texts, the retrograde one first for each
        // body.
        case SkyTextFile::stations:
            for (int body = 3; body <= 10; ++body)
                for (bool retrograde : {true, false})
                    add(layout, station_text_place(body, retrograde), station_heading(body, retrograde));
            break;
        case SkyTextFile::signs:
            for (int body = 1; body <= transiting_body_count; ++body)
                for (int sign = 1; sign <= sign_count; ++sign)
                    add(layout, sign_text_place(body, sign), sign_heading(body, sign));
            break;
        case SkyTextFile::moon:
            for (int text = 1; text <= moon_text_count; ++text)
                add(layout, moon_text_place(static_cast<MoonText>(text)), moon_heading(static_cast<MoonText>(text)));
            break;
    }
    // Sizes the whole file, as file_of allocates this many records before it fills in the texts.
    layout.record_count = sky_text_count(file) * sky_text_lines(file);
    return layout;
}

std::vector<DelineationFileLayout> sky_text_layouts() {
    std::vector<DelineationFileLayout> layouts;
    // The file enumerators are cast from 1 up to the count, so a new one has to continue that
    // numbering.
    for (int file = 1; file <= sky_text_file_count; ++file) layouts.push_back(sky_text_layout(static_cast<SkyTextFile>(file)));
    return layouts;
}

CompileSummary compile_sky_event_texts(const std::string& sources_dir, const std::string& output_dir) {
    return compile_sources(sky_text_layouts(), sources_dir, output_dir);
}
