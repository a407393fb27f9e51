#include "ui/PictureShapes.h"

namespace dbs {

namespace {

constexpr Colour kGreen{0, 128, 0};
constexpr Colour kRed{200, 0, 0};
constexpr Colour kBlue{0, 70, 190};
constexpr Colour kWhite{255, 255, 255};

constexpr GridPoint kTickPoints[] = {{3, 9}, {7, 13}, {14, 4}};
constexpr Shape kTick[] = {{Shape::Kind::Polyline, kGreen, 2.6, kTickPoints}};

constexpr GridPoint kCrossDown[] = {{4, 4}, {14, 14}};
constexpr GridPoint kCrossUp[] = {{14, 4}, {4, 14}};
constexpr Shape kRedCross[] = {{Shape::Kind::Polyline, kRed, 2.8, kCrossDown},
                               {Shape::Kind::Polyline, kRed, 2.8, kCrossUp}};

constexpr GridPoint kCentre[] = {{9, 9}};
constexpr Shape kQuestionMark[] = {{Shape::Kind::Disc, kBlue, 0, kCentre, 8},
                                   {Shape::Kind::Glyph, kWhite, 0, kCentre, 13, '?'}};

constexpr GridPoint kBar[] = {{4.5, 4.5}, {13.5, 13.5}};
constexpr Shape kBarredCircle[] = {
    {Shape::Kind::Circle, kRed, 2.4, kCentre, 6.5, 0, Shape::Cap::Square},
    {Shape::Kind::Polyline, kRed, 2.4, kBar, 0, 0, Shape::Cap::Square}};

} // namespace

std::span<const Shape> PictureShapes(ButtonPicture picture) {
    switch (picture) {
    case ButtonPicture::Tick:
        return kTick;
    case ButtonPicture::RedCross:
        return kRedCross;
    case ButtonPicture::QuestionMark:
        return kQuestionMark;
    case ButtonPicture::None:
        break;
    }
    return {};
}

std::span<const Shape> BarredCircleShapes() {
    return kBarredCircle;
}

} // namespace dbs
