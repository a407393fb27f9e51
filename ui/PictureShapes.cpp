/*
 * Holds the button pictures as constant tables of points and shapes, and hands out the shapes of
 * one picture as a view. A shape only refers to its points, and the returned span only refers to
 * the shapes, so both need the static storage that they have here. Within a picture the order
 * matters, because a later shape is painted over an earlier one. On the grid y grows downward.
 */
#include "ui/PictureShapes.h"

namespace dbs {

namespace {

using Kind = Shape::Kind;

constexpr Colour kGreen{0, 128, 0};
constexpr Colour kRed{200, 0, 0};
constexpr Colour kBlue{0, 70, 190};
constexpr Colour kDarkBlue{0, 0, 192};
constexpr Colour kGrey{128, 128, 128};
constexpr Colour kWhite{255, 255, 255};

// The middle point is the low corner of the tick, at y 13.
constexpr GridPoint kTickPoints[] = {{3, 9}, {7, 13}, {14, 4}};
constexpr Shape kTick[] = {
    {.kind = Kind::Polyline, .colour = kGreen, .width = 2.6, .points = kTickPoints}};

// Two smaller ticks, one behind the other.
constexpr GridPoint kBackTick[] = {{1, 7}, {5, 11}, {12, 2}};
// The back tick moved by 4 both ways, so it starts at (5, 11), the corner of the other.
constexpr GridPoint kFrontTick[] = {{5, 11}, {9, 15}, {16, 6}};
constexpr Shape kDoubleTick[] = {
    {.kind = Kind::Polyline, .colour = kGreen, .width = 2.6, .points = kBackTick},
    {.kind = Kind::Polyline, .colour = kGreen, .width = 2.6, .points = kFrontTick}};

constexpr GridPoint kCrossDown[] = {{4, 4}, {14, 14}};
constexpr GridPoint kCrossUp[] = {{14, 4}, {4, 14}};
constexpr Shape kRedCross[] = {
    {.kind = Kind::Polyline, .colour = kRed, .width = 2.8, .points = kCrossDown},
    {.kind = Kind::Polyline, .colour = kRed, .width = 2.8, .points = kCrossUp}};

// The middle of the 18 x 18 grid, shared by the circle and both discs; moving it moves three
// pictures.
constexpr GridPoint kCentre[] = {{9, 9}};
// Each end lies 4.5 * 1.414 = 6.36 from the centre, just within the circle's radius of 6.5, so the
// bar meets the ring without sticking out.
constexpr GridPoint kBar[] = {{4.5, 4.5}, {13.5, 13.5}};
constexpr Shape kBarredCircle[] = {{.kind = Kind::Circle,
                                    .colour = kRed,
                                    .width = 2.4,
                                    .points = kCentre,
                                    .radius = 6.5,
                                    .cap = Shape::Cap::Square},
                                   {.kind = Kind::Polyline,
                                    .colour = kRed,
                                    .width = 2.4,
                                    .points = kBar,
                                    .cap = Shape::Cap::Square}};

// A red disc with a white bar across: stop what runs.
constexpr GridPoint kStopBar[] = {{5, 9}, {13, 9}};
// The disc must come first or it would cover the bar. The bar with its round caps spans x 3.7 to
// 14.3, inside the disc's 1.5 to 16.5.
constexpr Shape kStop[] = {
    {.kind = Kind::Disc, .colour = kRed, .points = kCentre, .radius = 7.5},
    {.kind = Kind::Polyline, .colour = kWhite, .width = 2.6, .points = kStopBar}};

// Three quarters of a circle clockwise from the left, the arrowhead at its end.
constexpr GridPoint kRetryArc[] = {{4.2, 6.2},   {5.9, 4.4},  {8.2, 3.6},  {10.7, 3.8},
                                   {12.8, 5.0},  {14.2, 7.1}, {14.5, 9.6}, {13.7, 11.9},
                                   {11.9, 13.7}, {9.6, 14.5}, {7.1, 14.2}};
// The middle point repeats the last point of kRetryArc, so the head sits on the arc's end; change
// both together.
constexpr GridPoint kRetryHead[] = {{10.8, 12.9}, {7.1, 14.2}, {9.1, 17.6}};
constexpr Shape kRetry[] = {
    {.kind = Kind::Polyline, .colour = kGreen, .width = 2.2, .points = kRetryArc},
    {.kind = Kind::Polyline, .colour = kGreen, .width = 2.2, .points = kRetryHead}};

// An arrow that jumps over a bar: go on past the obstacle.
constexpr GridPoint kSkipBar[] = {{9, 10}, {9, 16}};
// Passes over the bar near (8.88, 5.75), about 4 above the bar's top at y 10.
constexpr GridPoint kSkipArc[] = {{2, 15},       {2.85, 11.06}, {4.45, 8.22},
                                  {6.55, 6.46},  {8.88, 5.75},  {11.15, 6.07},
                                  {13.11, 7.41}, {14.48, 9.72}, {15, 13}};
constexpr GridPoint kSkipHead[] = {{12, 10.5}, {15, 14}, {17.5, 10}};
constexpr Shape kSkip[] = {
    {.kind = Kind::Polyline, .colour = kGrey, .width = 2.4, .points = kSkipBar},
    {.kind = Kind::Polyline, .colour = kDarkBlue, .width = 1.8, .points = kSkipArc},
    {.kind = Kind::Polyline, .colour = kDarkBlue, .width = 1.8, .points = kSkipHead}};

// The disc reaches from 1 to 17 on both axes, the same extent as the glyph's box of 16 round the
// centre. It comes first so that the white character stays visible.
constexpr Shape kQuestionMark[] = {
    {.kind = Kind::Disc, .colour = kBlue, .points = kCentre, .radius = 8},
    {.kind = Kind::Glyph, .colour = kWhite, .points = kCentre, .glyphPixels = 13, .glyph = '?'}};

} // namespace

// The span stays valid for the whole run, as it views static arrays.
std::span<const Shape> PictureShapes(ButtonPicture picture) {
    switch (picture) {
    case ButtonPicture::Tick:
        return kTick;
    case ButtonPicture::DoubleTick:
        return kDoubleTick;
    case ButtonPicture::RedCross:
        return kRedCross;
    case ButtonPicture::BarredCircle:
        return kBarredCircle;
    case ButtonPicture::Stop:
        return kStop;
    case ButtonPicture::Retry:
        return kRetry;
    case ButtonPicture::Skip:
        return kSkip;
    case ButtonPicture::QuestionMark:
        return kQuestionMark;
    case ButtonPicture::None:
        break;
    }
    // Reached for None; with no default label above, a compiler can warn when a new picture has no
    // case.
    return {};
}

} // namespace dbs
