#include "tests/support/year_file_fixture.h"

std::string empty_day_map() { return std::string(48, '\0'); }

std::string full_day_map() { return std::string(46, '\xFF') + std::string(2, '\0'); }

std::string year_file_of(int days, const std::string& map) {
    // The Sun and the Moon at 65793 arc seconds, the others at 257 arc minutes.
    std::string bytes = map.substr(0, 48);
    bytes.resize(48, '\0');
    bytes.append(static_cast<std::size_t>(days + 6) * 24, '\x01');
    return bytes;
}
