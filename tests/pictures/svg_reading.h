#pragma once
// An SVG document of cairo read back with pugixml: the glyph outlines it defines, the glyphs it
// places, the filled shapes and the stroked lines it draws, all in the document's coordinates.
#include <map>
#include <string>
#include <vector>

namespace svg {

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

struct Vertex {
    double x = 0, y = 0;
};

// A glyph placed by a use element: the outline it refers to and where its origin stands.
struct PlacedGlyph {
    std::string outline;  // the path data of its symbol
    double x = 0, y = 0;
};

// One subpath of a drawn path element, with the style of its element.
struct Shape {
    std::vector<Vertex> vertices;  // the points of its M and L commands (curves by their end points)
    bool closed = false;
    bool filled = false;           // a fill, not a stroke
    std::string colour;            // the fill or stroke colour as written
    bool dashed = false;
};

struct Document {
    bool parsed = false;
    double width = 0, height = 0;  // of the view box
    std::vector<PlacedGlyph> glyphs;
    std::vector<Shape> shapes;
    std::map<std::string, std::string> outlines;  // symbol id -> path data
};

Document read(const std::string& text);

// The box of a path data's points (its curves' control points included, so it holds the outline).
Box outline_box(const std::string& path_data);

// The document without the number cairo gives each surface it makes in a process ("surface12"
// becomes "surface"), so that two drawings of one process can be compared byte for byte.
std::string without_surface_numbers(std::string text);

}  // namespace svg
