/*
 * Builds the suite's file names from their parts and tests whether a given name follows the rules.
 * The functions work on text alone and touch no file. Names for jobs are accepted in two ways: as
 * a plain stem with a known extension, or as one of the temporaries, whose "$" the plain-name test
 * refuses. The year file names depend on the ephemeris mode through their extension, from which
 * the mode can be told again.
 */
#include "formats/file_names.h"

namespace {

std::string_view year_file_extension(EphemerisMode mode) {
    return mode == EphemerisMode::precise ? precise_year_extension : classic_year_extension;
}

// The name must be longer than the extension, so ".NAT" alone is refused. The length limit applies
// to the stem: 20 characters and a 4-character extension make 24 at most.
bool ends_with_plain_name(std::string_view name, std::string_view extension) {
    return name.size() > extension.size() && name.ends_with(extension) &&
           is_plain_file_name(name.substr(0, name.size() - extension.size()));
}

}  // namespace

// Four characters are cut without looking at them, so "A1.NAT" becomes "A1.CHT", and a name of
// four or fewer becomes just ".CHT".
std::string chart_file_name_of(const std::string& name) {
    const std::size_t keep = name.size() > 4 ? name.size() - 4 : 0;
    return name.substr(0, keep) + chart_extension;
}

std::string natal_file_name_of(const std::string& chart_file_name) {
    if (chart_file_name.size() < 5) return {};
    return chart_file_name.substr(0, chart_file_name.size() - 4) + natal_extension;
}

std::string complete_year_file_name(const std::string& year_text, EphemerisMode mode) {
    return year_text + "ALL" + std::string(year_file_extension(mode));
}

std::string partial_year_file_name(const std::string& year_text, EphemerisMode mode) {
    return year_text + "PART" + std::string(year_file_extension(mode));
}

std::string damaged_file_name(const std::string& name) { return name + damaged_file_suffix; }

// Any ending other than the precise one counts as classic.
EphemerisMode mode_of_year_file(const std::string& name) {
    const std::string_view precise = year_file_extension(EphemerisMode::precise);
    return name.ends_with(precise) ? EphemerisMode::precise : EphemerisMode::classic;
}

// Lower-case letters fail, so a caller must upper-case first. A point or "/" fails too, which
// keeps extensions and paths out of the stem.
bool is_plain_file_name(std::string_view name) {
    if (name.empty() || name.size() > 20) return false;
    for (char c : name) {
        const bool fits = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!fits) return false;
    }
    return true;
}

// With the prefix "D$A$T$A$." the name "D$A$T$A$.12" passes, while the bare prefix and
// "D$A$T$A$.NAT" do not.
bool is_numbered_temporary(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size() || !name.starts_with(prefix)) return false;
    for (char c : name.substr(prefix.size()))
        if (c < '0' || c > '9') return false;
    return true;
}

// The two renamed temporaries are compared whole, since they fail both the digit test and the
// plain-name test.
bool is_job_input_file_name(std::string_view name) {
    return name == "none" || name == temporary_natal_name || name == temporary_chart_name ||
           is_numbered_temporary(name, input_temporary_prefix) ||
           ends_with_plain_name(name, natal_extension) || ends_with_plain_name(name, chart_extension);
}

bool is_job_format_file_name(std::string_view name) {
    return is_numbered_temporary(name, format_temporary_prefix) ||
           ends_with_plain_name(name, format_extension);
}
