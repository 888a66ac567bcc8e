#pragma once
// The number form of the text files and the console: a leading blank when not negative (a minus
// otherwise), the shortest digits that give back the single-precision value (at most 7
// significant), no exponent, and one trailing blank: " 5 ", "-1 ", " 5.5 ", " 0 ".
#include <optional>
#include <string>
#include <string_view>

std::string number_form(float value);
// The same without the trailing blank.
std::string number_form_bare(float value);

// A whole number in at least two digits, a zero before a single one: "05", "12", "123", "-5".
std::string two_digits(int n);

// A whole text that is a number: blanks around it, an optional sign, digits with at most one
// decimal point, and an optional exponent. Anything else gives no value.
std::optional<double> parse_number(std::string_view text);
// The number at the start of a text, after leading blanks, read as far as it goes; 0 when the
// text does not start with one.
double leading_number(std::string_view text);
