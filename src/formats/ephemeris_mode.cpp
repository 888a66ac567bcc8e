#include "formats/ephemeris_mode.h"

#include "common/files.h"

namespace {

std::string trimmed_upper(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '\t') continue;
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

}  // namespace

EphemerisMode working_directory_mode() {
    const std::optional<std::vector<std::string>> lines =
        read_text_lines(std::string(ephemeris_mode_file));
    if (lines && !lines->empty() && trimmed_upper(lines->front()) == "PRECISE")
        return EphemerisMode::precise;
    return EphemerisMode::classic;
}

std::string_view ephemeris_mode_word(EphemerisMode mode) {
    return mode == EphemerisMode::precise ? "PRECISE" : "CLASSIC";
}

bool write_ephemeris_mode(const std::string& directory, EphemerisMode mode) {
    const std::string name =
        (directory.empty() ? std::string() : directory + "/") + std::string(ephemeris_mode_file);
    return replace_file(name, crlf_text({std::string(ephemeris_mode_word(mode))}));
}
