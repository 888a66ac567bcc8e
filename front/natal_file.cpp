#include "front/natal_file.h"

#include <algorithm>
#include <cstring>

#include "common/binary_fields.h"
#include "common/files.h"

namespace {

void put_text(uint8_t* p, const std::string& text, std::size_t width) {
    std::memset(p, ' ', width);
    std::memcpy(p, text.data(), std::min(text.size(), width));
}

}  // namespace

std::array<uint8_t, birth_record_length> birth_record(const BirthData& data) {
    std::array<uint8_t, birth_record_length> r{};
    uint8_t* p = r.data();
    put_text(p + 0, data.name, 24);
    put_int16_le(p + 24, data.month);
    put_int16_le(p + 26, data.day);
    put_int16_le(p + 28, data.year);
    double_to_real4(data.clock_hours, p + 30);
    put_text(p + 34, data.am_pm, 2);
    put_text(p + 36, data.zone_abbreviation, 4);
    double_to_real4(data.zone_hours_west, p + 40);
    put_int16_le(p + 44, data.delta_t_seconds);
    put_int16_le(p + 46, data.house_system);
    double_to_real4(data.latitude, p + 48);
    double_to_real4(data.longitude, p + 52);
    put_text(p + 56, data.place, 24);
    put_int16_le(p + 80, data.zodiac);
    // Reserved fields, written as the chart files of the system expect them.
    put_text(p + 82, "", 8);
    put_int16_le(p + 90, 0);
    put_int16_le(p + 92, 0);
    p[94] = 'N';
    double_to_real4(0.0, p + 95);
    p[99] = 0;
    p[100] = 'N';
    p[101] = 'N';
    p[102] = 'N';
    put_text(p + 103, "", 8);
    put_int16_le(p + 111, 0);  // option word for the chart flags
    p[113] = ' ';
    p[114] = ' ';
    put_int16_le(p + 115, 0);
    put_int16_le(p + 117, 0);
    put_int16_le(p + 119, 0);
    p[121] = data.zodiac == 1 ? 'Y' : ' ';
    put_int16_le(p + 122, 0);  // option word for the chart flags
    put_int16_le(p + 124, 0);
    p[126] = 'N';
    return r;
}

bool write_natal_file(const std::string& file_name, const BirthData& data) {
    const auto record = birth_record(data);
    return replace_file(file_name, std::string(record.begin(), record.end()));
}
