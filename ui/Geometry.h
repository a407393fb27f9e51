#pragma once
// Points, sizes and rectangles in pixels at 96 pixels per inch, without a toolkit: the windows'
// descriptions speak them, and each front end turns them into its own.

namespace dbs {

struct Point {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const Size&) const = default;
};

// Left, top, width, height: the order of the suite's designed geometry.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    constexpr Point topLeft() const { return {left, top}; }
    constexpr Size size() const { return {width, height}; }
    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    // Whether the two share a pixel.
    constexpr bool Intersects(const Rect& other) const {
        return left < other.right() && other.left < right() && top < other.bottom() &&
               other.top < bottom();
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace dbs
