#include <gtest/gtest.h>

#include <string>

#include "stages/wheel/page_texts.h"
#include "stages/wheel/wheel_picture.h"

using namespace wheel;

namespace {

WheelChart example_chart() {
    WheelChart chart;
    chart.name = std::string("John Q. Public") + std::string(10, ' ');
    chart.place = "Boston, MA              ";
    chart.month = 6;
    chart.day = 14;
    chart.year = 1984;
    chart.clock_time = 10.5f;
    chart.am_pm = "PM";
    chart.zone_abbreviation = "EDT ";
    chart.delta_t = 54;
    chart.geo_longitude = 288.94f;
    chart.geo_latitude = 42.36f;
    chart.flags = 2;
    for (int k = 1; k <= 13; ++k) chart.cusps[k] = 30.0f * static_cast<float>((k - 1) % 12);
    return chart;
}

// Column (from 1) of the first character of the text in the line, 0 when absent.
int column_of(const std::string& line, const std::string& text) {
    const std::size_t at = line.find(text);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace

TEST(Centring, OddBlankToTheLeft) {
    EXPECT_EQ(centred("abc", 6), "  abc ");
    EXPECT_EQ(centred("  abc   ", 7), "  abc  ");
    EXPECT_EQ(centred("", 5), "     ");
    EXPECT_EQ(centred("toolongtext", 5), "toolongtext");
}

TEST(HeaderLines, TitlesCentredFromColumn55) {
    const WheelChart chart = example_chart();
    Table<std::string, 3> titles;
    titles[1] = "Astro Services";            // 14 characters
    titles[2] = "123 Main Street, Suite 4";  // 24 characters
    titles[3] = "A title of more than 24 characters";
    const Table<std::string, 3> lines = header_lines(chart, titles);
    EXPECT_EQ(lines[1].substr(0, 15), "Tropical Zodiac");
    EXPECT_EQ(column_of(lines[1], "Astro Services"), 56);
    EXPECT_EQ(column_of(lines[2], "123 Main Street, Suite 4"), 55);
    EXPECT_EQ(lines[2].find_first_not_of(' '), 54u);  // nothing before column 55 on a tropical chart
    EXPECT_EQ(lines[3].substr(0, 15), "Placidus Houses");
    EXPECT_EQ(lines[3].substr(54), "A title of more than 24");  // cut to 24, then trimmed
}

TEST(HeaderLines, SiderealChartAndHouseSystemNames) {
    WheelChart chart = example_chart();
    chart.flags = 16 | 3;
    chart.svp = 335.62;
    const Table<std::string, 3> lines = header_lines(chart, {});
    EXPECT_EQ(lines[1], "Sidereal Zodiac");
    EXPECT_EQ(lines[2], "SVP=  5PI37 12");
    EXPECT_EQ(lines[3], "Regiomontanus Houses");
    chart.flags = 0;
    EXPECT_EQ(header_lines(chart, {})[3], "Unknown Houses");
    EXPECT_EQ(header_lines(chart, {})[2], "");
}

TEST(CentreTexts, RowsAndTheirWidths) {
    const Table<std::string, centre_row_count> rows = centre_texts(example_chart());
    for (int r = 1; r <= centre_row_count; ++r)
        EXPECT_EQ(static_cast<int>(rows[r].size()), centre_row_widths()[r]) << r;
    EXPECT_EQ(rows[2], "     ORBWRIGHT     ");
    EXPECT_EQ(rows[4], centred("John Q. Public", 25));
    EXPECT_EQ(rows[8], centred("DATA OF CHART", 31));
    EXPECT_EQ(rows[9], centred("June 14,1984 10:30:00 PM EDT", 31));
    EXPECT_EQ(rows[14], centred("PLACE", 29));
    EXPECT_EQ(rows[16], centred("LONG. 71W04    LAT.42N22", 25));
    EXPECT_EQ(rows[18], centred("DT=+54", 19));
    EXPECT_EQ(rows[1], std::string(15, ' '));
}

TEST(CentreTexts, NameOf24CharactersAndMissingNameAndPlace) {
    WheelChart chart = example_chart();
    chart.name = "ABCDEFGHIJKLMNOPQRSTUVWX";
    EXPECT_EQ(centre_texts(chart)[4], " ABCDEFGHIJKLMNOPQRSTUVWX");
    chart.name = std::string(24, ' ');
    chart.place = std::string(24, ' ');
    EXPECT_EQ(trimmed(centre_texts(chart)[4]), "Name not given");
    EXPECT_EQ(trimmed(centre_texts(chart)[15]), "Place not given");
}

TEST(Legend, ThreeColumns) {
    const Table<std::string, 10> lines = legend_lines();
    EXPECT_EQ(column_of(lines[1], "Abbreviations"), 33);
    EXPECT_TRUE(lines[2].empty());
    EXPECT_EQ(column_of(lines[3], "SU=Sun"), 1);
    EXPECT_EQ(column_of(lines[3], "NE=Neptune"), 35);
    EXPECT_EQ(column_of(lines[3], "VI=Virgo"), 66);
    EXPECT_EQ(column_of(lines[9], "SA=Saturn"), 1);
    EXPECT_EQ(column_of(lines[6], "SA=Sagittarius"), 66);
    EXPECT_EQ(column_of(lines[10], "NO=North Node"), 35);
    EXPECT_EQ(column_of(lines[10], "PF=Pars Fortuna"), 66);
}

TEST(WheelPage, SixtyThreeLinesEndingWithAFormFeed) {
    const std::vector<std::string> page = wheel_page(example_chart(), {});
    ASSERT_EQ(page.size(), 63u);
    EXPECT_EQ(page[62], "\f");
    EXPECT_EQ(page[52], std::string(32, ' ') + "Abbreviations");
    for (std::size_t i = 0; i < page.size(); ++i) {
        const std::string& line = page[i];
        // The wheel is 79 columns; the legend's "PF=Pars Fortuna" from column 66 ends in 80.
        EXPECT_LE(line.size(), i == 61 ? 80u : 79u) << "page line " << i + 1;
        if (!line.empty()) {
            EXPECT_NE(line.back(), ' ');
        }
    }
}
