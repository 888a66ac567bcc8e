/*
 * Reads and writes the chart wheel's titles as a small text file. Writing always gives
 * title_line_count lines, empty ones included, while reading accepts fewer and leaves the rest
 * empty.
 */
#include "formats/title_file.h"

#include "common/files.h"
#include "common/record_text.h"
#include "common/utf8_text.h"

std::vector<std::string> title_file_lines(const TitleFile& titles) {
    std::vector<std::string> lines;
    for (int i = 1; i <= title_line_count; ++i) lines.push_back(titles.lines[i]);
    return lines;
}

bool write_title_file(const TitleFile& titles) {
    return replace_file(title_file_name, crlf_text(title_file_lines(titles)));
}

Outcome<TitleFile> read_title_file(const std::string& name) {
    TitleFile titles;
    if (!exists_removing_empty(name)) return titles;
    const std::optional<std::vector<std::string>> lines = read_text_lines(name);
    if (!lines) return failure("Title file " + name + " cannot be read");
    // Titles count from 1 and the lines read from 0. Lines past the third are not looked at, so
    // nothing in them can refuse the file.
    for (int i = 1; i <= title_line_count && static_cast<std::size_t>(i) <= lines->size(); ++i) {
        const std::string& line = (*lines)[static_cast<std::size_t>(i - 1)];
        // Tested before the cut, so a control character beyond the title width still refuses the
        // file.
        if (const std::size_t at = first_control_character(line); at != std::string::npos)
            return failure("Title file " + name + ": title line " + std::to_string(i) +
                           " holds a control character at column " + std::to_string(at + 1));
        titles.lines[i] = std::string(first_characters(line, title_width));
    }
    return titles;
}
