/*
 * Draws the button pictures from their shapes with GDI and attaches them to buttons.
 * CreatePictureBitmap draws each shape in white on an enlarged black mask, averages the mask down
 * to a coverage for each pixel and lays the shape's colour over the picture with it, so later
 * shapes cover earlier ones. This gives smooth edges and an alpha channel, which GDI's own drawing
 * does not provide. SetButtonPicture makes a normal and a greyed picture and hands them to the
 * button as an image list, which the caller receives and has to keep.
 */
#include "ui/win32/dialogs/ButtonPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <commctrl.h>

namespace dbs {

namespace {

// Each pixel is drawn as kSamples x kSamples samples; their mean is its coverage.
constexpr int kSamples = 4;

// The pixels belong to the bitmap and are valid only as long as it exists. They stay null when the
// bitmap could not be made.
struct Dib {
    GdiObject<HBITMAP> bitmap;
    std::uint32_t* pixels = nullptr;
};

Dib CreateDib(int size) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    // With the top row first and 32 bits to a pixel, rows have no padding and pixel (x, y) lies at
    // y * size + x.
    info.bmiHeader.biHeight = -size; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Dib dib;
    dib.bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    dib.pixels = static_cast<std::uint32_t*>(bits);
    return dib;
}

// One shape in white on black at the sampled size: its coverage mask.
void DrawMask(HDC dc, const Shape& shape, double scale) {
    // Turns grid units into samples: for a picture of 16 pixels the mask has 64 samples and the
    // scale is 64 / 18, so grid position 9 falls on sample 32.
    const auto at = [scale](double v) { return int(std::lround(v * scale)); };
    // Read for each kind, so a shape needs at least one point.
    const GridPoint first = shape.points[0];
    switch (shape.kind) {
    case Shape::Kind::Polyline:
    case Shape::Kind::Circle: {
        LOGBRUSH brush{BS_SOLID, RGB(255, 255, 255), 0};
        const DWORD cap = shape.cap == Shape::Cap::Round ? PS_ENDCAP_ROUND : PS_ENDCAP_SQUARE;
        // At least one sample wide, so that a thin line does not vanish at small sizes.
        const GdiObject<HPEN> pen(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | cap | PS_JOIN_ROUND,
                                               DWORD(std::max(1, at(shape.width))), &brush, 0,
                                               nullptr));
        HGDIOBJ oldPen = SelectObject(dc, pen.get());
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        if (shape.kind == Shape::Kind::Polyline) {
            std::vector<POINT> points;
            for (const GridPoint& p : shape.points)
                points.push_back({at(p.x), at(p.y)});
            Polyline(dc, points.data(), int(points.size()));
        } else {
            Ellipse(dc, at(first.x - shape.radius), at(first.y - shape.radius),
                    at(first.x + shape.radius), at(first.y + shape.radius));
        }
        // The old objects go back before the pen is deleted at the end of the block, as GDI does
        // not delete an object that is still selected.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        break;
    }
    case Shape::Kind::Disc: {
        const GdiObject<HBRUSH> brush(CreateSolidBrush(RGB(255, 255, 255)));
        HGDIOBJ oldBrush = SelectObject(dc, brush.get());
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        // Without a pen the ellipse leaves out its right and bottom edge: one sample more.
        Ellipse(dc, at(first.x - shape.radius), at(first.y - shape.radius),
                at(first.x + shape.radius) + 1, at(first.y + shape.radius) + 1);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        break;
    }
    case Shape::Kind::Glyph: {
        const GdiObject<HFONT> font(CreateFontW(-at(shape.glyphPixels), 0, 0, 0, FW_BOLD, FALSE,
                                                FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                                CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                                DEFAULT_PITCH | FF_SWISS, L"Arial"));
        HGDIOBJ oldFont = SelectObject(dc, font.get());
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, TRANSPARENT);
        const double half = kGlyphBox / 2;
        RECT box{at(first.x - half), at(first.y - half), at(first.x + half), at(first.y + half)};
        // Through unsigned char, as a character above 127 could be negative as a plain char and
        // would become a wrong wide character.
        wchar_t text[2] = {wchar_t(static_cast<unsigned char>(shape.glyph)), 0};
        // DT_VCENTER works only together with DT_SINGLELINE; DT_NOPREFIX keeps an "&" from being
        // taken as an underline mark.
        DrawTextW(dc, text, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, oldFont);
        break;
    }
    }
}

} // namespace

// The result has premultiplied alpha, with each colour already multiplied by the coverage. Null is
// returned when either bitmap cannot be made.
GdiObject<HBITMAP> CreatePictureBitmap(ButtonPicture picture, int size, bool greyed) {
    Dib drawn = CreateDib(size);
    const int sampled = size * kSamples;
    const Dib mask = CreateDib(sampled);
    // Without the bitmaps the button shows its caption alone.
    if (drawn.pixels == nullptr || mask.pixels == nullptr)
        return nullptr;
    std::fill_n(drawn.pixels, size * size, 0u);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, mask.bitmap.get());
    // The shapes are laid out on a grid 18 units wide: at a size of 18 pixels one unit is 4
    // samples.
    const double scale = double(sampled) / 18.0;
    for (const Shape& shape : PictureShapes(picture)) {
        // Cleared for each shape, or the earlier ones would be painted again in this one's colour.
        std::fill_n(mask.pixels, sampled * sampled, 0u);
        DrawMask(dc, shape, scale);
        // GDI may hold drawing calls back; they must be finished before the pixels are read
        // directly.
        GdiFlush();
        int red = shape.colour.red;
        int green = shape.colour.green;
        int blue = shape.colour.blue;
        if (greyed) {
            // The weights add up to 100, and the result is moved into the light half, 128 to 255.
            // Pure red (255, 0, 0) gives 76 and then 128 + 38 = 166.
            const int grey = (red * 30 + green * 59 + blue * 11) / 100;
            red = green = blue = 128 + grey / 2;
        }
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                int sum = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        sum += int(mask.pixels[(y * kSamples + sy) * sampled + x * kSamples + sx] &
                                   0xFF);
                // The mask is grey, so its lowest byte is enough. With 4 of 16 samples white the
                // sum is 1020 and the coverage 63.
                const int alpha = sum / (kSamples * kSamples);
                if (alpha == 0)
                    continue;
                // The shape over what lies below, premultiplied.
                std::uint32_t& pixel = drawn.pixels[y * size + x];
                const auto below = [&](int shift) { return int((pixel >> shift) & 0xFF); };
                // On an empty pixel with coverage 63 a colour value of 200 becomes 200 * 63 / 255
                // = 49, and the alpha, passed as 255, becomes 63. All four parts read the old
                // pixel before the new one is stored.
                const auto over = [&](int colour, int shift) {
                    return std::uint32_t((colour * alpha + below(shift) * (255 - alpha)) / 255)
                           << shift;
                };
                pixel = over(255, 24) | over(red, 16) | over(green, 8) | over(blue, 0);
            }
        }
    }
    // The mask must leave the device context before either of them is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    // A member is not moved out by a plain return, so the move is written out.
    return std::move(drawn.bitmap);
}

// The button does not take over the list, so the caller must keep the result for as long as the
// button shows it. Null means that the button was left as it was.
ImageList SetButtonPicture(HWND button, ButtonPicture picture, int size) {
    if (picture == ButtonPicture::None)
        return nullptr;
    ImageList list(ImageList_Create(size, size, ILC_COLOR32, 6, 0));
    // ImageList_Add copies the pixels, so both bitmaps may go when the method returns.
    const GdiObject<HBITMAP> normal = CreatePictureBitmap(picture, size, false);
    const GdiObject<HBITMAP> greyed = CreatePictureBitmap(picture, size, true);
    if (list == nullptr || normal == nullptr || greyed == nullptr)
        return nullptr;
    // Normal, hot, pressed, disabled, defaulted, stylus hot.
    for (HBITMAP state :
         {normal.get(), normal.get(), normal.get(), greyed.get(), normal.get(), normal.get()})
        ImageList_Add(list.get(), state, nullptr);
    BUTTON_IMAGELIST image{};
    image.himl = list.get();
    image.margin = {2, 0, 2, 0};
    image.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
    SendMessageW(button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&image));
    return list;
}

} // namespace dbs
