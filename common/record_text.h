#pragma once
// Text fields of the record files: left-aligned and filled with blanks to their width.
#include <cstdint>
#include <string>
#include <string_view>

// The text cut or blank-filled to width bytes at p.
void put_text_field(uint8_t* p, const std::string& text, int width);
// The width bytes at p as they are, blanks included.
std::string text_field(const uint8_t* p, int width);
// The text without the blanks before and after it.
std::string without_surrounding_blanks(std::string_view text);
