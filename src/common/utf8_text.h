#pragma once
// Text as the console and the printer show it: UTF-8, each character one column. A byte that
// does not begin a well-formed UTF-8 sequence (text an older file holds in another code page)
// stands for one character of its own, so such text keeps the widths it always had.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct TextCharacter {
    uint32_t code = 0;       // the code point; the byte itself for a byte of no sequence
    std::size_t bytes = 1;   // 1 to 4
    bool well_formed = true; // false: a lone byte outside UTF-8
};
// The character that begins at byte `at` of text (at < text.size()).
TextCharacter character_at(std::string_view text, std::size_t at);

// Characters in the text.
std::size_t character_count(std::string_view text);
// The first `characters` characters, cut between two characters.
std::string_view first_characters(std::string_view text, std::size_t characters);
// The longest beginning of at most `bytes` bytes that ends between two characters.
std::string_view within_bytes(std::string_view text, std::size_t bytes);
// The text cut to `characters` characters and filled with blanks to that width.
std::string fitted_to_width(std::string_view text, std::size_t characters);
// True when every byte belongs to a well-formed UTF-8 sequence.
bool is_utf8(std::string_view text);
