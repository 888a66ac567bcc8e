#include <gtest/gtest.h>

#include <string>

#include "stages/wheel/wheel_picture.h"

using namespace wheel;

namespace {

// Where the fields stand: house slots (column, line of row 1, line of row 8) and cusp label
// parts (line, column of degree, sign and minute texts).
struct SlotPlace {
    int column, row1_line, row8_line;
};
const SlotPlace slot_places[12] = {{5, 26, 33},  {13, 35, 42}, {29, 41, 48}, {42, 48, 41},
                                   {58, 42, 35}, {66, 33, 26}, {66, 24, 17}, {58, 15, 8},
                                   {42, 9, 2},   {29, 2, 9},   {13, 8, 15},  {5, 17, 24}};
struct CuspPlace {
    int degree_line, degree_column, sign_line, sign_column, minute_line, minute_column;
};
const CuspPlace cusp_places[12] = {
    {24, 1, 25, 1, 26, 1},    {36, 4, 37, 5, 38, 6},    {45, 17, 46, 19, 47, 21},
    {49, 38, 49, 40, 49, 42}, {45, 62, 46, 60, 47, 58}, {36, 75, 37, 74, 38, 73},
    {24, 78, 25, 78, 26, 78}, {12, 73, 13, 74, 14, 75}, {3, 58, 4, 60, 5, 62},
    {1, 37, 1, 39, 1, 41},    {3, 21, 4, 19, 5, 17},    {12, 6, 13, 5, 14, 4}};
const int centre_columns[19] = {33, 31, 29, 28, 27, 26, 25, 25, 25, 25, 25, 25, 25, 26, 27, 28, 29, 31, 33};

std::string at(int line, int column, int width) {
    return std::string(wheel_picture_line(line)).substr(static_cast<std::size_t>(column - 1),
                                                        static_cast<std::size_t>(width));
}

// Every field filled with characters that are not asterisks.
WheelLayout filled_layout(char fill) {
    WheelLayout layout;
    for (int k = 1; k <= 12; ++k) {
        for (int r = 1; r <= 8; ++r) layout.house_rows[k][r] = std::string(10, fill);
        layout.cusp_labels[k] = {std::string(2, fill), std::string(2, fill), std::string(2, fill)};
    }
    return layout;
}

}  // namespace

TEST(WheelPicture, FieldsStandWhereThePositionTablesSay) {
    for (int k = 1; k <= 12; ++k) {
        const SlotPlace& s = slot_places[k - 1];
        const std::string letter(1, static_cast<char>('A' + k - 1));
        const int step = s.row8_line > s.row1_line ? 1 : -1;
        for (int r = 1; r <= 8; ++r)
            EXPECT_EQ(at(s.row1_line + step * (r - 1), s.column, 10), letter + std::to_string(r) + "........")
                << "house " << k << " row " << r;
        const CuspPlace& c = cusp_places[k - 1];
        const std::string cusp(1, static_cast<char>('a' + k - 1));
        EXPECT_EQ(at(c.degree_line, c.degree_column, 2), cusp + "D");
        EXPECT_EQ(at(c.sign_line, c.sign_column, 2), cusp + "S");
        EXPECT_EQ(at(c.minute_line, c.minute_column, 2), cusp + "M");
    }
    for (int r = 1; r <= centre_row_count; ++r) {
        const int width = centre_row_widths()[r];
        const std::string number = (r < 10 ? "0" : "") + std::to_string(r);
        EXPECT_EQ(at(15 + r, centre_columns[r - 1], width), number + std::string(static_cast<std::size_t>(width - 2), '~'));
        EXPECT_EQ(centre_columns[r - 1] + width / 2, 40) << "row " << r << " centred on column 40";
    }
}

TEST(WheelPicture, AsterisksStayInTheirColumnsWhateverTheFields) {
    Table<std::string, centre_row_count> long_centre;
    for (int r = 1; r <= centre_row_count; ++r) long_centre[r] = std::string(40, 'x');  // cut to the row
    for (char fill : {'#', ' '}) {
        const Table<std::string, wheel_line_count> lines = draw_wheel(filled_layout(fill), long_centre);
        for (int n = 1; n <= wheel_line_count; ++n) {
            const std::string pattern = wheel_picture_line(n);
            ASSERT_EQ(lines[n].size(), pattern.size()) << "line " << n;
            for (std::size_t i = 0; i < pattern.size(); ++i)
                EXPECT_EQ(lines[n][i] == '*', pattern[i] == '*') << "line " << n << " column " << i + 1;
        }
    }
}

TEST(WheelPicture, HorizonLine) {
    WheelLayout layout = filled_layout(' ');
    layout.cusp_labels[1].sign = "PI";
    layout.cusp_labels[7].sign = "VI";
    Table<std::string, centre_row_count> centre;
    centre[10] = std::string(31, '=');
    const std::string horizon = draw_wheel(layout, centre)[25];
    std::string expected = "PI";
    for (int i = 0; i < 11; ++i) expected += " *";
    expected += std::string(31, '=');
    for (int i = 0; i < 11; ++i) expected += "* ";
    expected += "VI";
    EXPECT_EQ(horizon, expected);
}
