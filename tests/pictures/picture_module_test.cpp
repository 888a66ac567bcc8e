// The picture module QXJOB opens draws what the pictures library linked into a program draws, byte
// for byte: the wheel and the bi-wheel, as SVG and as PNG, from the same records. The jobs of
// job_pictures_test.cpp run through QXJOB's own code and so draw every picture through the module.
#include <gtest/gtest.h>

#include "command_line/picture_module.h"
#include "common/files.h"
#include "pictures/wheel_drawing.h"
#include "tests/pictures/chart_fixtures.h"
#include "tests/pictures/svg_reading.h"

namespace {

TEST(PictureModule, DrawsTheWheelsAsThePicturesLibraryDoes) {
    const Outcome<const command_line::PictureDrawers*> drawers = command_line::picture_drawers();
    ASSERT_TRUE(drawers) << drawers.message;
    // The table is the module's, opened from its place beside the programs.
    const std::optional<std::string> maps = read_whole_file("/proc/self/maps");
    ASSERT_TRUE(maps);
    EXPECT_NE(maps->find(command_line::picture_module_path()), std::string::npos) << command_line::picture_module_path();

    pictures::WheelChart linked = fixtures::wheel_chart(
        {3, 250, -33.9f, {121.0f, 124.5f, 119.2f, 128.9f, 126.0f, 300.0f, 301.5f, 45.0f, 47.0f, 210.0f, 123.0f}, {3, 9}},
        fixtures::aspect_table(8, 4, 6, 6, 8));
    command_line::WheelInputs inputs{linked.chart, linked.titles, linked.aspects, std::nullopt};
    for (const bool bi_wheel : {false, true}) {
        if (bi_wheel) {
            pictures::TransitRing ring;
            ring.label = "1985-03-01 12:00 UTC";
            for (int i = 1; i <= 11; ++i) {
                ring.longitudes[i] = static_cast<float>(i * 29 % 360) + 0.25f;
                ring.retrograde[i] = i % 4 == 0;
            }
            linked.transits = ring;
            inputs.transits = command_line::TransitRing{ring.label, ring.longitudes, ring.retrograde};
        }
        for (const auto& [format, linked_format] :
             {std::pair{command_line::PictureFormat::svg, pictures::PictureFormat::svg},
              {command_line::PictureFormat::png, pictures::PictureFormat::png}}) {
            const command_line::DrawnPicture drawn = (*drawers)->wheel(inputs, format);
            const pictures::Picture expected = pictures::wheel_picture(linked, linked_format);
            ASSERT_TRUE(drawn) << drawn.message;
            ASSERT_TRUE(expected) << expected.message;
            EXPECT_GT(drawn->size(), 1000u);
            const bool same = format == command_line::PictureFormat::png
                                  ? *drawn == *expected
                                  : svg::without_surface_numbers(*drawn) == svg::without_surface_numbers(*expected);
            EXPECT_TRUE(same) << (bi_wheel ? "bi-wheel " : "wheel ") << (*drawn).substr(0, 40);
        }
    }
}

}  // namespace
