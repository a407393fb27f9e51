#include "ui/win32/settings/Cp1250Edit.h"

#include "platform/Text.h"

#include <string>

#include <commctrl.h>

namespace dbs {

namespace {

constexpr UINT_PTR kSubclassId = 1250;

bool IsSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// The clipboard's text without line breaks and zero characters; nothing when something else
// in it is outside Windows-1250.
bool PasteText(HWND edit) {
    if (!OpenClipboard(edit))
        return false;
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The clipboard's text ends at its first zero character, by the system's rule.
            const std::size_t limit = GlobalSize(data) / sizeof(wchar_t);
            for (std::size_t i = 0; i < limit && locked[i] != L'\0'; ++i) {
                if (locked[i] != L'\r' && locked[i] != L'\n')
                    text.push_back(locked[i]);
            }
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (!FromUtf16(std::u16string(text.begin(), text.end())))
        return false;
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    return true;
}

LRESULT CALLBACK Filter(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                        DWORD_PTR) {
    switch (message) {
    case WM_CHAR: {
        const auto c = static_cast<wchar_t>(wParam);
        // Control characters are the edit's keys (Backspace, Ctrl+C, Ctrl+V ...).
        if (c >= 0x20 && (IsSurrogate(c) || !IsCp1250Character(char32_t(c)))) {
            MessageBeep(MB_OK);
            return 0;
        }
        break;
    }
    case WM_PASTE:
        if (!PasteText(edit))
            MessageBeep(MB_OK);
        return 0;
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, Filter, kSubclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

} // namespace

void FilterCp1250(HWND edit) {
    SetWindowSubclass(edit, Filter, kSubclassId, 0);
    // The files hold values of any length; the edit must not cut what it shows.
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
}

} // namespace dbs
