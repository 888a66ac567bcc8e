#pragma once
// The sky event texts (formats/sky_event_texts.h) from their readable sources in data/sky_events,
// compiled and checked as the delineation files are: SKYSTAT.txt, SKYSIGN.txt and SKYMOON.txt
// become SKYSTAT.DYS, SKYSIGN.DYS and SKYMOON.DYS.
#include <string>
#include <vector>

#include "formats/sky_event_texts.h"
#include "tools/delineations/delineation_compiler.h"

// Headings as the sources write them: "Mercury stations retrograde", "Venus enters Taurus",
// "Full Moon", "Annular Solar Eclipse", "Void-of-course Moon".
std::string station_heading(int body, bool retrograde);
std::string sign_heading(int body, int sign);
std::string moon_heading(MoonText text);

DelineationFileLayout sky_text_layout(SkyTextFile file);
std::vector<DelineationFileLayout> sky_text_layouts();

// Compiles the three sources of sources_dir into output_dir, as compile_delineations does.
CompileSummary compile_sky_event_texts(const std::string& sources_dir, const std::string& output_dir);
