/*
 * Reads and writes the one-word setting that selects the ephemeris mode of a working directory.
 * Reading goes from a bounded read of the file, through a count of its lines, to a comparison of
 * the trimmed, upper-cased word. The strict reader returns a message for anything it cannot
 * accept, while the lenient one turns such a failure into classic mode. Writer and reader take the
 * word from the same function, so a change of spelling there reaches both.
 */
#include "formats/ephemeris_mode.h"

#include <vector>

#include "common/files.h"
#include "common/regular_file.h"
#include "common/record_text.h"

namespace {

// The one line and a line end, with room for blanks around the word.
constexpr std::size_t mode_file_max_bytes = 64;

// Changes the letters a to z and passes other bytes through, so the result does not depend on the
// locale.
std::string upper(const std::string& text) {
    std::string out;
    for (char c : text) out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return out;
}

// Each caller supplies the middle of the sentence, beginning with its verb, as in "is empty".
Failure damaged(const std::string& what) {
    return failure("The ephemeris mode file " + std::string(ephemeris_mode_file) + " " + what +
                   "; it must hold one line, PRECISE or CLASSIC (QXSETUP --precise or --classic "
                   "writes it). Job stopped.");
}

}  // namespace

Outcome<EphemerisMode> read_working_directory_mode() {
    const RegularFileRead read = read_regular_file(std::string(ephemeris_mode_file), mode_file_max_bytes);
    // Just one status goes on to the parsing below. An absent file is a normal case and gives
    // classic mode, unlike one that exists but cannot be read.
    switch (read.status) {
        case RegularFileStatus::read: break;
        case RegularFileStatus::absent: return EphemerisMode::classic;
        case RegularFileStatus::not_regular: return damaged("is not a regular file");
        case RegularFileStatus::too_long: return damaged("is longer than its one line");
        case RegularFileStatus::unreadable: return damaged("cannot be read");
    }
    const std::vector<std::string> lines = text_lines(read.bytes);
    if (lines.empty()) return damaged("is empty");
    if (lines.size() > 1) return damaged("holds " + std::to_string(lines.size()) + " lines");
    // Blanks and tabs around the word, as a hand-written file may have them.
    std::string word = lines.front();
    // Tabs become blanks first so that the trimming call can treat both alike. One inside the word
    // becomes a blank too, and the word then matches neither mode.
    for (char& c : word)
        if (c == '\t') c = ' ';
    word = upper(without_surrounding_blanks(word));
    if (word == ephemeris_mode_word(EphemerisMode::precise)) return EphemerisMode::precise;
    if (word == ephemeris_mode_word(EphemerisMode::classic)) return EphemerisMode::classic;
    return damaged("holds neither word");
}

// The failure's message is dropped here; code that must stop on a damaged setting calls
// read_working_directory_mode instead.
EphemerisMode working_directory_mode() {
    const Outcome<EphemerisMode> mode = read_working_directory_mode();
    return mode ? *mode : EphemerisMode::classic;
}

std::string_view ephemeris_mode_word(EphemerisMode mode) {
    return mode == EphemerisMode::precise ? "PRECISE" : "CLASSIC";
}

bool write_ephemeris_mode(const std::string& directory, EphemerisMode mode) {
    const std::string name =
        (directory.empty() ? std::string() : directory + "/") + std::string(ephemeris_mode_file);
    // The file is replaced whole, so an earlier setting, damaged or not, has no effect on the new
    // one.
    return replace_file(name, crlf_text({std::string(ephemeris_mode_word(mode))}));
}
