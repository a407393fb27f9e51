// Looks at the program's windows from another process of the Wine session, for the scripts that
// drive them with keys:
//   dbs_win32_window_probe texts
//       one line per visible top-level window: its caption, a tab, then the texts of its controls
//       joined by " | ", line breaks as "\n"; UTF-8 on standard output.
//   dbs_win32_window_probe answers CAPTION SECONDS
//       for SECONDS, sends the window of that caption (ASCII) one message after the other and
//       prints how long the longest took to be answered, in milliseconds: the window thread
//       answers only when it serves its messages, so this is the longest gap between them.
//   dbs_win32_window_probe appears CAPTION SECONDS
//       prints "ready", then, when a visible window whose caption begins with CAPTION (ASCII)
//       appears, how many milliseconds after "ready".
//   dbs_win32_window_probe gone-after FIRST SECOND SECONDS
//       when the window of caption FIRST has gone, how many milliseconds later SECOND went too.
//   dbs_win32_window_probe close CAPTION
//       asks the window to close as its close box does (WM_CLOSE).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <windows.h>

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

std::wstring TextOf(HWND window) {
    // Asked of the window itself, across processes: WM_GETTEXT.
    DWORD_PTR length = 0;
    if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length) == 0)
        return L"?";
    std::wstring text(std::size_t(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, WPARAM(text.size()),
                        reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000, &copied);
    text.resize(std::size_t(copied));
    std::wstring shown;
    for (wchar_t c : text) {
        if (c == L'\r')
            continue;
        shown += c == L'\n' ? std::wstring(L"\\n") : std::wstring(1, c);
    }
    return shown;
}

BOOL CALLBACK AddControl(HWND control, LPARAM line) {
    // A password stays unread, though Wine hands it to any process.
    if ((GetWindowLongPtrW(control, GWL_STYLE) & ES_PASSWORD) != 0) {
        wchar_t name[16] = {};
        GetClassNameW(control, name, 16);
        if (lstrcmpiW(name, L"Edit") == 0)
            return TRUE;
    }
    auto& texts = *reinterpret_cast<std::wstring*>(line);
    const std::wstring text = TextOf(control);
    if (!text.empty())
        texts += L" | " + text;
    return TRUE;
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM) {
    if (!IsWindowVisible(window))
        return TRUE;
    std::wstring line = TextOf(window) + L"\t";
    EnumChildWindows(window, AddControl, reinterpret_cast<LPARAM>(&line));
    const std::string bytes = Utf8(line) + "\n";
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return TRUE;
}

using Clock = std::chrono::steady_clock;

struct CaptionSearch {
    std::wstring prefix;
    HWND found = nullptr;
};

BOOL CALLBACK MatchCaption(HWND window, LPARAM searchParameter) {
    auto& search = *reinterpret_cast<CaptionSearch*>(searchParameter);
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t caption[256] = {};
    GetWindowTextW(window, caption, 256);
    if (std::wstring_view(caption).starts_with(search.prefix)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// A visible top-level window whose caption begins with the ASCII prefix.
HWND Find(const char* prefix) {
    CaptionSearch search{std::wstring(prefix, prefix + std::strlen(prefix))};
    EnumWindows(MatchCaption, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool Shown(const char* prefix) {
    return Find(prefix) != nullptr;
}

// Polls every millisecond until shown(caption) == wanted or the time is up; the milliseconds
// it took, -1 when the time ran out.
long long Until(const char* caption, bool wanted, double seconds) {
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (Shown(caption) == wanted)
            return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start)
                .count();
        Sleep(1);
    }
    return -1;
}

int Appears(const char* caption, double seconds) {
    std::printf("ready\n");
    std::fflush(stdout);
    const long long took = Until(caption, true, seconds);
    std::printf("%lld\n", took);
    return took >= 0 ? 0 : 1;
}

int GoneAfter(const char* first, const char* second, double seconds) {
    if (Until(first, false, seconds) < 0) {
        std::printf("-1\n");
        return 1;
    }
    const long long took = Until(second, false, seconds);
    std::printf("%lld\n", took);
    return took >= 0 ? 0 : 1;
}

int Answers(const char* caption, double seconds) {
    HWND window = Find(caption);
    if (window == nullptr) {
        std::fprintf(stderr, "no window \"%s\"\n", caption);
        return 1;
    }
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    long long longest = 0;
    int answers = 0;
    while (Clock::now() < end && IsWindow(window)) {
        const auto sent = Clock::now();
        DWORD_PTR result = 0;
        if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result) == 0)
            break;
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count();
        longest = took > longest ? took : longest;
        ++answers;
        Sleep(5);
    }
    std::printf("%d answers, the longest after %lld ms\n", answers, longest);
    return answers > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "texts") == 0) {
        EnumWindows(PrintWindow, 0);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "answers") == 0)
        return Answers(argv[2], std::atof(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "close") == 0) {
        HWND window = Find(argv[2]);
        return window != nullptr && PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "appears") == 0)
        return Appears(argv[2], std::atof(argv[3]));
    if (argc == 5 && std::strcmp(argv[1], "gone-after") == 0)
        return GoneAfter(argv[2], argv[3], std::atof(argv[4]));
    return 2;
}
