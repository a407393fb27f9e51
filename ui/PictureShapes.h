#pragma once
// The pictures of the windows' buttons, drawn anew in the suite's meaning, as shapes on a grid
// of 18 x 18 on a transparent background. Every front end draws them from here, so that both
// show the same pictures on the same buttons.

#include <span>

namespace dbs {

// Every picture that a button of the windows carries.
enum class ButtonPicture {
    None,
    Tick,         // yes, OK
    DoubleTick,   // all
    RedCross,     // cancel, Storno
    BarredCircle, // no
    Stop,         // abort
    Retry,        // a circling arrow
    Skip,         // ignore: an arrow that jumps over a bar
    QuestionMark, // help, the connection test
};

// The pictures are square, this many pixels a side at 96 pixels per inch.
inline constexpr int kButtonPictureSize = 18;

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
        Circle,   // the outline of a circle round points[0], drawn with the pen
        Disc,     // a filled circle round points[0], no outline
        Glyph,    // the character, bold, centred in a square of kGlyphBox round points[0]
    };
    enum class Cap { Round, Square };
    Kind kind;
    Colour colour;
    double width = 0; // the pen's width
    std::span<const GridPoint> points;
    double radius = 0;      // circles and discs
    double glyphPixels = 0; // the glyph's pixel size
    char glyph = 0;
    Cap cap = Cap::Round;
};

inline constexpr double kGlyphBox = 16;

// The shapes of a picture, in drawing order; empty for ButtonPicture::None.
std::span<const Shape> PictureShapes(ButtonPicture picture);

} // namespace dbs
