/*
 * Builds the body name table once, on first use, and puts flags into words for display.
 */
#include "stages/front/front_tables.h"

const Table<BodyName, 13>& body_names() {
    static const Table<BodyName, 13> names = [] {
        Table<BodyName, 13> t;
        for (int i = 1; i <= natal_point_count; ++i) t[i] = {point_name(i), point_code(i)};
        return t;
    }();
    return names;
}

std::string_view flag_word(Flag flag) { return flag != 0 ? "Yes" : "No"; }
