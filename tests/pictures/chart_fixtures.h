#pragma once
// Charts for the picture tests, stated in a few values: the cusps and angles come from the house
// routines for a sidereal time and a latitude, the bodies stand where the case puts them.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "formats/aspect_file.h"
#include "pictures/wheel_chart.h"

namespace fixtures {

// A chart of house system 1 to 8 at the RAMC (degrees) and latitude (degrees, south negative);
// the bodies 1 to 11 at the longitudes given, the Pars Fortuna from them. Bodies given a
// negative motion are retrograde.
struct ChartCase {
    int house_system = 2;
    float ramc = 100;
    float latitude = 42.4f;
    std::vector<float> bodies;            // 11 longitudes, Sun to the Node
    std::vector<int> retrograde_bodies;   // point numbers
};
ChartRecord chart_record(const ChartCase& c);

// An aspect table of the five majors with these orbs and the usual qualities (the conjunction
// either, the sextile and trine harmonious, the square and opposition discordant).
AspectFile aspect_table(float conjunction, float sextile, float square, float trine, float opposition);

pictures::WheelChart wheel_chart(const ChartCase& c, const AspectFile& aspects);

}  // namespace fixtures
