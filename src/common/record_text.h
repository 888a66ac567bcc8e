#pragma once
// Text fields of the record files: left-aligned and filled with blanks to their width.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The text cut or blank-filled to width bytes at p.
void put_text_field(uint8_t* p, const std::string& text, int width);
// The width bytes at p as they are, blanks included.
std::string text_field(const uint8_t* p, int width);
// The text without the blanks before and after it.
std::string without_surrounding_blanks(std::string_view text);
// A control character: a byte below 32, or 127.
bool is_control_character(char c);
// Where the first control character of a text stands, npos when the text has none.
std::size_t first_control_character(std::string_view text);
bool has_control_character(std::string_view text);
