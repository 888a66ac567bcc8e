/*
 * Turns the text of an SVG into plain lists of shapes and placed glyphs that tests can measure.
 * Reading collects the symbol outlines first, then walks the element tree, looking each use
 * element up among those outlines and splitting each path into subpaths. Path data goes through
 * one small tokenizer, shared by the drawn paths and by the measuring of an outline's box.
 * Stripping surface numbers works on the raw text and needs no parsing.
 */
#include "tests/pictures/svg_reading.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <sstream>

#include <pugixml.hpp>

namespace svg {

namespace {

struct Command {
    char letter = 0;
    std::vector<double> numbers;
};

// Splits path data at its letters: "M 10 20 L 30 40" gives M with {10, 20} and L with {30, 40}.
// Numbers before the first letter are dropped.
std::vector<Command> commands(const std::string& data) {
    std::vector<Command> out;
    const char* p = data.c_str();
    while (*p) {
        if (std::isalpha(static_cast<unsigned char>(*p))) {
            out.push_back({*p, {}});
            ++p;
        } else if (std::isspace(static_cast<unsigned char>(*p)) || *p == ',') {
            ++p;
        } else {
            char* end = nullptr;
            const double value = std::strtod(p, &end);
            // strtod consumed nothing, so step over the character; without this the loop would
            // never end.
            if (end == p) {
                ++p;
                continue;
            }
            if (!out.empty()) out.back().numbers.push_back(value);
            p = end;
        }
    }
    return out;
}

// The colon is part of the search, so "stroke" does not match "stroke-width:". Without a closing
// semicolon the value runs to the end of the string; a missing name gives an empty string.
std::string style_value(const std::string& style, const std::string& name) {
    const std::size_t at = style.find(name + ":");
    if (at == std::string::npos) return "";
    const std::size_t start = at + name.size() + 1;
    return style.substr(start, style.find(';', start) - start);
}

void add_path(Document& doc, const pugi::xml_node& path) {
    const std::string style = path.attribute("style").as_string();
    const std::string fill = style_value(style, "fill");
    const bool filled = !fill.empty() && fill != "none";
    const std::string stroke = style_value(style, "stroke");
    Shape current;
    current.filled = filled;
    current.colour = filled ? fill : stroke;
    current.dashed = !style_value(style, "stroke-dasharray").empty();
    // Stores the subpath gathered so far and resets only its points and closed flag, so the next
    // subpath keeps the element's colour, fill and dash.
    const auto flush = [&] {
        if (!current.vertices.empty()) doc.shapes.push_back(current);
        current.vertices.clear();
        current.closed = false;
    };
    for (const Command& c : commands(path.attribute("d").as_string())) {
        if (c.letter == 'M') {
            flush();
            current.vertices.push_back({c.numbers.at(0), c.numbers.at(1)});
        } else if (c.letter == 'L') {
            for (std::size_t i = 0; i + 1 < c.numbers.size(); i += 2) current.vertices.push_back({c.numbers[i], c.numbers[i + 1]});
        } else if (c.letter == 'C') {
            // Each curve has six numbers, two control points and an end point; only the last pair
            // is kept.
            for (std::size_t i = 0; i + 5 < c.numbers.size(); i += 6) current.vertices.push_back({c.numbers[i + 4], c.numbers[i + 5]});
        } else if (c.letter == 'Z') {
            current.closed = true;
        }
    }
    // No M follows the last subpath, so it must be stored here.
    flush();
}

void walk(Document& doc, const pugi::xml_node& node) {
    for (const pugi::xml_node& child : node.children()) {
        const std::string name = child.name();
        // Outlines under defs are definitions, not drawings; walking them would add them to the
        // shapes.
        if (name == "defs") continue;
        if (name == "use") {
            std::string ref = child.attribute("xlink:href").as_string();
            if (!ref.empty() && ref[0] == '#') ref.erase(0, 1);
            // A use element that refers to no collected outline is left out of the glyphs.
            const auto outline = doc.outlines.find(ref);
            if (outline != doc.outlines.end())
                doc.glyphs.push_back({outline->second, child.attribute("x").as_double(), child.attribute("y").as_double()});
        } else if (name == "path") {
            add_path(doc, child);
        } else {
            walk(doc, child);
        }
    }
}

}  // namespace

Box outline_box(const std::string& data) {
    // Starts inside out so that the first point sets all four sides. Data without points leaves it
    // so, and such a box overlaps nothing.
    Box box{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
            std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const Command& c : commands(data)) {
        for (std::size_t i = 0; i + 1 < c.numbers.size(); i += 2) {
            box.left = std::min(box.left, c.numbers[i]);
            box.right = std::max(box.right, c.numbers[i]);
            box.top = std::min(box.top, c.numbers[i + 1]);
            box.bottom = std::max(box.bottom, c.numbers[i + 1]);
        }
    }
    return box;
}

Document read(const std::string& text) {
    Document doc;
    pugi::xml_document xml;
    if (!xml.load_string(text.c_str())) return doc;
    const pugi::xml_node root = xml.child("svg");
    std::istringstream view(root.attribute("viewBox").as_string());
    double x = 0, y = 0;
    view >> x >> y >> doc.width >> doc.height;
    // Must come before the walk, which resolves each use element against this map.
    for (const pugi::xpath_node& symbol : xml.select_nodes("//defs//symbol"))
        doc.outlines[symbol.node().attribute("id").as_string()] = symbol.node().child("path").attribute("d").as_string();
    walk(doc, root);
    doc.parsed = true;
    return doc;
}

std::string without_surface_numbers(std::string text) {
    // 7 is the length of "surface"; the search resumes after the word just handled, so it is not
    // found again.
    for (std::size_t at = text.find("surface"); at != std::string::npos; at = text.find("surface", at + 7)) {
        std::size_t end = at + 7;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        text.erase(at + 7, end - at - 7);
    }
    return text;
}

}  // namespace svg
