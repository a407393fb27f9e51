#pragma once
// The pictures of the windows' buttons, drawn anew in the suite's meaning, as shapes on a grid
// of 18 x 18 on a transparent background. Every front end draws them from here, so that both
// show the same pictures.

#include "ui/SettingsWindowLayout.h"

#include <span>

namespace dbs {

struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct GridPoint {
    double x = 0;
    double y = 0;
};

struct Shape {
    enum class Kind {
        Polyline, // a line through the points with round joins
        Circle,   // centre points[0], radius width2; drawn with the pen
        Disc,     // filled circle of centre points[0] and radius width2, no outline
        Glyph,    // the character glyph, bold, pixel size width2, centred in a square of
                  // kGlyphBox around points[0]
    };
    enum class Cap { Round, Square };
    Kind kind;
    Colour colour;
    double width; // the pen's width
    std::span<const GridPoint> points;
    double width2 = 0;
    char glyph = 0;
    Cap cap = Cap::Round;
};

inline constexpr double kGlyphBox = 16;

// The shapes of a button picture, in drawing order; empty for ButtonPicture::None.
std::span<const Shape> PictureShapes(ButtonPicture picture);

// The "&Ne" button's red barred circle.
std::span<const Shape> BarredCircleShapes();

} // namespace dbs
