#pragma once
// Entries of the job control file whose value line is a set of words, each one thing the job asks
// for: the words of the things asked, in the order of their table, and the set read back from the
// words in any order and any case.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/console.h"

template <class Request, std::size_t N>
using EntryWords = std::array<std::pair<std::string_view, bool Request::*>, N>;

// The next blank-separated word of a line from position at on, moving at past it.
inline std::string_view next_word(std::string_view line, std::size_t& at) {
    while (at < line.size() && line[at] == ' ') ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ') ++at;
    return line.substr(start, at - start);
}

// The value line: the words of the members that are set, one blank between them.
template <class Request, std::size_t N>
std::string entry_words_line(const Request& request, const EntryWords<Request, N>& words) {
    std::string line;
    for (const auto& [word, member] : words)
        if (request.*member) line += (line.empty() ? "" : " ") + std::string(word);
    return line;
}

// The members a value line sets; nothing when a word is none of the table's.
template <class Request, std::size_t N>
std::optional<Request> parse_entry_words(std::string_view line, const EntryWords<Request, N>& words) {
    Request request;
    std::size_t at = 0;
    for (;;) {
        const std::string word = upper_case(next_word(line, at));
        if (word.empty()) break;
        bool known = false;
        for (const auto& [name, member] : words)
            if (word == name) {
                request.*member = true;
                known = true;
            }
        if (!known) return std::nullopt;
    }
    return request;
}
