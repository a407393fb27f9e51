#pragma once
// The kinds, button sets and modal results that every message of the suite speaks. Each is a
// type of its own with the suite's values, so that one cannot be passed where another belongs.

#include <cstdint>

namespace dbs {

// Every value is a kind; those above kKindCustom are shown as the custom kind.
enum class MessageKind : std::uint8_t {};

inline constexpr MessageKind kKindWarning{0};
inline constexpr MessageKind kKindError{1};
inline constexpr MessageKind kKindInformation{2};
inline constexpr MessageKind kKindConfirmation{3};
// The custom kind: no caption, no icon. Every kind above it is shown the same way.
inline constexpr MessageKind kKindCustom{4};

// A set of buttons, one bit each.
enum class MessageButtons : std::uint16_t {};

constexpr MessageButtons operator|(MessageButtons a, MessageButtons b) {
    return MessageButtons(
        static_cast<std::uint16_t>(static_cast<unsigned>(a) | static_cast<unsigned>(b)));
}
constexpr MessageButtons operator&(MessageButtons a, MessageButtons b) {
    return MessageButtons(
        static_cast<std::uint16_t>(static_cast<unsigned>(a) & static_cast<unsigned>(b)));
}
// Whether set holds every button of buttons (at least one).
constexpr bool Contains(MessageButtons set, MessageButtons buttons) {
    return buttons != MessageButtons{} && (set & buttons) == buttons;
}

inline constexpr MessageButtons kButtonYes{1 << 0};
inline constexpr MessageButtons kButtonNo{1 << 1};
inline constexpr MessageButtons kButtonOk{1 << 2};
inline constexpr MessageButtons kButtonCancel{1 << 3};
inline constexpr MessageButtons kButtonAbort{1 << 4};
inline constexpr MessageButtons kButtonRetry{1 << 5};
inline constexpr MessageButtons kButtonIgnore{1 << 6};
inline constexpr MessageButtons kButtonAll{1 << 7};
inline constexpr MessageButtons kButtonNoToAll{1 << 8};
inline constexpr MessageButtons kButtonYesToAll{1 << 9};
inline constexpr MessageButtons kButtonHelp{1 << 10};

inline constexpr MessageButtons kButtonsOk = kButtonOk;                 // 4
inline constexpr MessageButtons kButtonsYesNo = kButtonYes | kButtonNo; // 3

// The result of a modal window.
enum class ModalResult : std::int32_t {};

// The number a window's exec() gives and done() takes.
constexpr int ResultCode(ModalResult result) {
    return static_cast<int>(result);
}

inline constexpr ModalResult kResultNone{0};
inline constexpr ModalResult kResultOk{1};
// Also the result of a window closed by its close box.
inline constexpr ModalResult kResultCancel{2};
inline constexpr ModalResult kResultAbort{3};
inline constexpr ModalResult kResultRetry{4};
inline constexpr ModalResult kResultIgnore{5};
inline constexpr ModalResult kResultYes{6};
inline constexpr ModalResult kResultNo{7};
inline constexpr ModalResult kResultAll{8};
inline constexpr ModalResult kResultNoToAll{9};
inline constexpr ModalResult kResultYesToAll{10};

} // namespace dbs
