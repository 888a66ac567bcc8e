/*
 * Hands the bytes of the event files to their sink and builds the texts drawn from one phenomenon:
 * its interpretation, its printed moment and its description.
 */
#include "events/event_files.h"

#include "common/record_text.h"

namespace events {

// A sink may have a text, a receiver or both; with neither the bytes are dropped.
void put(EventSink& sink, const std::string& bytes) {
    if (sink.text) sink.text->append(bytes);
    if (sink.pieces) sink.pieces(bytes);
}

std::string trimmed(const std::string& text) { return without_surrounding_blanks(text); }

// Lines 'A', 'B', 'or if negative', 'C' become 'A B', then 'or if negative' between blank lines,
// then 'C'.
std::string interpretation_text(const JournalEvent& e) {
    std::string text;
    bool paragraph_open = false;
    for (const std::string& printed : e.interpretation) {
        const std::string line = trimmed(printed);
        if (line.empty()) continue;
        if (line == "or if negative") {
            text += "\n\nor if negative\n\n";
            // The next line starts a paragraph, so it gets no blank before it.
            paragraph_open = false;
            continue;
        }
        if (paragraph_open) text += ' ';
        text += line;
        paragraph_open = true;
    }
    return text;
}

std::string printed_moment(const StreamPhenomenon& p) {
    return trimmed(p.printed.date_text) + " " + trimmed(p.printed.time_text);
}

std::string sky_description(const StreamPhenomenon& p) {
    std::string text = p.printed.text + "\n";
    if (!p.printed.state_word.empty()) text += p.printed.state_word + ", ";
    text += printed_moment(p);
    const std::string interpretation = interpretation_text(p.printed);
    if (!interpretation.empty()) text += "\n\n" + interpretation;
    return text;
}

}  // namespace events
