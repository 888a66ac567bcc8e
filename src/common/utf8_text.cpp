/*
 * Measures and cuts text by UTF-8 characters. Everything rests on character_at, which decodes one
 * character and tells how many bytes it took; the other functions start at byte 0 and advance by
 * that number, so they agree on where characters end. Even a malformed byte counts as one, so
 * their loops finish.
 */
#include "common/utf8_text.h"

namespace {

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

TextCharacter character_at(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    TextCharacter lone{lead, 1, lead < 0x80};
    if (lead < 0x80) return lone;
    std::size_t length = 0;
    uint32_t code = 0;
    uint32_t least = 0;  // the smallest code point of that length: a longer form is no UTF-8
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F, least = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F, least = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07, least = 0x10000;
    else return lone;
    if (at + length > text.size()) return lone;
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[at + k]);
        if (!continuation(byte)) return lone;
        code = (code << 6) | (byte & 0x3F);
    }
    // ED A0 80 decodes to D800, a surrogate, so only ED comes back, as a lone byte; A0 and 80 then
    // follow as two more characters.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return lone;
    return {code, length, true};
}

std::size_t character_count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += character_at(text, at).bytes) ++count;
    return count;
}

std::string_view first_characters(std::string_view text, std::size_t characters) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < characters && at < text.size(); ++n) at += character_at(text, at).bytes;
    return text.substr(0, at);
}

std::string_view within_bytes(std::string_view text, std::size_t bytes) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = at + character_at(text, at).bytes;
        // A character that would cross the limit is left out whole, so a first character longer
        // than the limit gives an empty view.
        if (next > bytes) break;
        at = next;
    }
    return text.substr(0, at);
}

std::string fitted_to_width(std::string_view text, std::size_t characters) {
    std::string out(first_characters(text, characters));
    // The cut leaves at most the wanted number of characters, so this unsigned subtraction cannot
    // wrap.
    out.append(characters - character_count(out), ' ');
    return out;
}

bool is_utf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const TextCharacter c = character_at(text, at);
        if (!c.well_formed) return false;
        at += c.bytes;
    }
    return true;
}
