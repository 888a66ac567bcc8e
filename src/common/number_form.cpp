/*
 * Turns single-precision values into decimal text and reads numbers back out of text. Writing
 * finds the shortest digits in scientific notation, then places the point by hand. Both readers
 * measure the number with number_length and give strtod just that stretch, so they differ only in
 * what they accept after it.
 */
#include "common/number_form.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Digits of |value| in plain decimal with the fewest significant digits (1 to 7) that read back
// as the same single-precision value.
std::string shortest_digits(float magnitude) {
    if (magnitude == 0.0f) return "0";
    char buffer[64];
    // Each precision is tried by reading the text back as a float; at 7 digits the text is taken
    // even when it reads back differently.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(magnitude));
        if (std::strtof(buffer, nullptr) == magnitude || precision == 7) break;
    }
    // buffer holds d.ddddde±XX; rewrite it without the exponent.
    std::string text(buffer);
    const std::size_t e_at = text.find('e');
    const int exponent = std::atoi(text.c_str() + e_at + 1);
    std::string digits;
    for (std::size_t i = 0; i < e_at; ++i)
        if (text[i] != '.') digits += text[i];
    std::string out;
    // The point belongs after exponent + 1 digits. 0.05 gives digits 5 and exponent -2, so one
    // zero follows the point: .05, with none before it. 1200 gives 12 and 3 and is filled up with
    // two zeros; 5.5 gives 55 and 0, so the point goes in after the first digit.
    if (exponent < 0) {
        out.assign(1, '.');
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits);
    } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
        out = digits;
        out.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        out = digits;
        out.insert(static_cast<std::size_t>(exponent) + 1, 1, '.');
    }
    return out;
}

}  // namespace

std::string number_form_bare(float value) {
    // Negative zero is not below zero, so it gets the blank and prints as 0.
    const bool negative = value < 0.0f;
    std::string text(1, negative ? '-' : ' ');
    text.append(shortest_digits(std::fabs(value)));
    return text;
}

std::string two_digits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::string number_form(float value) { return number_form_bare(value) + " "; }

namespace {

// Length of the number at the start of text (after i), or 0 when there is none.
std::size_t number_length(std::string_view text, std::size_t i) {
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0;
    // An exponent counts only when it has digits: 2e5 has length 3, but 2e and 2e+ have length 1.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t exponent_digits = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j, ++exponent_digits;
        if (exponent_digits > 0) i = j;
    }
    return i - start;
}

}  // namespace

std::optional<double> parse_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t length = number_length(text, i);
    if (length == 0) return std::nullopt;
    std::size_t end = i + length;
    while (end < text.size() && text[end] == ' ') ++end;
    // Only blanks may follow, so 2e is refused here while leading_number reads it as 2.
    if (end != text.size()) return std::nullopt;
    return std::strtod(std::string(text.substr(i, length)).c_str(), nullptr);
}

double leading_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t length = number_length(text, i);
    if (length == 0) return 0.0;
    return std::strtod(std::string(text.substr(i, length)).c_str(), nullptr);
}
