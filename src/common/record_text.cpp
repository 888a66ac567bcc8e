/*
 * Moves text in and out of fixed-width record fields and checks it for blanks and control
 * characters. The two field routines trust the caller for width bytes at p, and neither writes nor
 * looks for a terminating zero.
 */
#include "common/record_text.h"

void put_text_field(uint8_t* p, const std::string& text, int width) {
    for (int i = 0; i < width; ++i)
        p[i] = static_cast<uint8_t>(i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : ' ');
}

std::string text_field(const uint8_t* p, int width) {
    return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(width));
}

std::string without_surrounding_blanks(std::string_view text) {
    // Only the blank itself is trimmed, not tabs. For "  AB " first is 2 and the last is 3, so 2
    // characters are kept.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool is_control_character(char c) {
    // Where char is signed, bytes from 128 up would be negative and pass as below 32 without this
    // cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 || byte == 127;
}

std::size_t first_control_character(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (is_control_character(text[i])) return i;
    return std::string_view::npos;
}

bool has_control_character(std::string_view text) { return first_control_character(text) != std::string_view::npos; }
