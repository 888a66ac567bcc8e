#include "utilities/lpt2pdf/page_split.h"

#include <algorithm>

#include "common/utf8_text.h"

namespace {

constexpr char form_feed = '\f';

bool printable(char c) {
    return c >= ' ' && c <= '~';
}

void trim_trailing_blanks(std::string& line) {
    const std::size_t last = line.find_last_not_of(' ');
    line.erase(last == std::string::npos ? 0 : last + 1);
}

struct PageBuilder {
    std::vector<PrintedPage> pages;
    PrintedPage page;
    std::string line;
    bool line_open = false;     // a character or a blank of the current line was printed
    bool continuation = false;  // the page goes on from a sheet that ran full
    int lines_per_sheet = sheet_lines;

    void end_line() {
        trim_trailing_blanks(line);
        if (static_cast<int>(page.lines.size()) == lines_per_sheet) {
            pages.push_back(std::move(page));
            page = PrintedPage{};
            continuation = true;
        }
        page.lines.push_back(line);
        line.clear();
        line_open = false;
    }

    // A form feed ends the line it stands on without adding a line of its own.
    void end_page() {
        if (line_open) {
            line_open = false;
            end_line();
        }
        while (!page.lines.empty() && page.lines.back().empty()) page.lines.pop_back();
        // Blank lines that ran over a full sheet make no sheet of their own.
        if (!(continuation && page.lines.empty())) pages.push_back(std::move(page));
        page = PrintedPage{};
        continuation = false;
    }
};

}  // namespace

std::vector<PrintedPage> split_pages(std::string_view bytes, int lines_per_sheet) {
    PageBuilder builder;
    builder.lines_per_sheet = std::max(1, lines_per_sheet);
    bool after_form_feed = false;
    bool printed_since_form_feed = false;  // a visible character, not only blanks or control bytes
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == form_feed) {
            builder.end_page();
            after_form_feed = true;
            printed_since_form_feed = false;
            ++i;
            continue;
        }
        const bool crlf = c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if (crlf || c == '\n') {
            i += crlf ? 2 : 1;
            if (after_form_feed) {
                after_form_feed = false;
                continue;
            }
            builder.end_line();
            continue;
        }
        after_form_feed = false;
        builder.line_open = true;
        const TextCharacter character = character_at(bytes, i);
        // Beyond ASCII: a character of UTF-8 but for the C1 controls (U+0080 to U+009F).
        if (character.bytes > 1 && character.code >= 0xA0) {
            builder.line.append(bytes.substr(i, character.bytes));
            printed_since_form_feed = true;
            i += character.bytes;
            continue;
        }
        const char shown = printable(c) ? c : ' ';
        printed_since_form_feed = printed_since_form_feed || shown != ' ';
        builder.line.push_back(shown);
        i += character.bytes;
    }
    if (printed_since_form_feed) builder.end_page();
    return std::move(builder.pages);
}

int widest_line(const std::vector<PrintedPage>& pages) {
    std::size_t widest = 0;
    for (const PrintedPage& page : pages)
        for (const std::string& line : page.lines) widest = std::max(widest, character_count(line));
    return static_cast<int>(widest);
}

bool open_page_chunks(PageChunks& chunks, const std::string& name) {
    chunks.file.reset(std::fopen(name.c_str(), "rb"));
    chunks.unsplit.clear();
    chunks.failed = false;
    return chunks.file != nullptr;
}

bool next_pages(PageChunks& chunks, std::vector<PrintedPage>& pages, int lines_per_sheet) {
    // A few dozen report pages: the text read and its lines stay a few hundred kilobytes.
    constexpr std::size_t piece = 1 << 16;
    pages.clear();
    if (!chunks.file) return false;
    for (;;) {
        const std::size_t before = chunks.unsplit.size();
        chunks.unsplit.resize(before + piece);
        const std::size_t got = std::fread(chunks.unsplit.data() + before, 1, piece, chunks.file.get());
        chunks.unsplit.resize(before + got);
        if (got == 0) {
            chunks.failed = std::ferror(chunks.file.get()) != 0;
            chunks.file.reset();
            if (chunks.unsplit.empty()) return false;
            pages = split_pages(chunks.unsplit, lines_per_sheet);
            chunks.unsplit.clear();
            return true;
        }
        // The last form feed whose closing line end (or the byte after it) has been read.
        const std::string& u = chunks.unsplit;
        std::size_t at = u.size() >= 3 ? u.rfind(form_feed, u.size() - 3) : std::string::npos;
        if (at == std::string::npos) continue;
        std::size_t end = at + 1;
        if (u[end] == '\r' && u[end + 1] == '\n') end += 2;
        else if (u[end] == '\n') end += 1;
        pages = split_pages(std::string_view(u).substr(0, end), lines_per_sheet);
        chunks.unsplit.erase(0, end);
        return true;
    }
}
