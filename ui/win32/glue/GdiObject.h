#pragma once
// Owners of the system's drawing objects, so that each is freed exactly once with the window
// or the drawing that made it: fonts, brushes, pens and bitmaps, icons, and image lists.

#include <memory>
#include <type_traits>

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

namespace dbs {

struct GdiObjectDeleter {
    void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};
template <typename Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using IconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

struct ImageListDeleter {
    void operator()(HIMAGELIST list) const { ImageList_Destroy(list); }
};
using ImageList = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDeleter>;

} // namespace dbs
