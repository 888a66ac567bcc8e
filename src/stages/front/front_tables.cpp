#include "stages/front/front_tables.h"

#include "common/calendar.h"
#include "common/chart_points.h"

const Table<BodyName, 13>& body_names() {
    static const Table<BodyName, 13> names = [] {
        Table<BodyName, 13> t;
        for (int i = 1; i <= natal_point_count; ++i) t[i] = {point_name(i), point_code(i)};
        return t;
    }();
    return names;
}

std::string_view month_name(int month) { return month_abbreviation(month); }

int month_length(int month, int year) {
    return month_lengths(leap_year_of(year))[month];
}

std::string_view flag_word(Flag flag) { return flag != 0 ? "Yes" : "No"; }
