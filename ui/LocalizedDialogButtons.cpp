#include "ui/LocalizedDialogButtons.h"

#include "platform/Cp1250Literal.h"

#include <initializer_list>

namespace dbs {

namespace {

struct Translation {
    std::string_view from;
    Cp1250Literal to;
};

// Compared in this order, exactly and with case. Some rows meet no standard caption
// ("OK", "Cancel", "N&o to All" and "Yes to &All" stay English); they are kept as the
// suite has them. No replacement equals a later row, so the first match is the last.
constexpr Translation kTranslations[] = {
    {"&Yes", "&Ano"_cp},
    {"&No", "&Ne"_cp},
    {"&OK", "&OK"_cp},
    {"&Cancel", "&Storno"_cp},
    {"&Abort", "Př&erušit"_cp},
    {"&Retry", "O&pakovat"_cp},
    {"&Ignore", "&Ignorovat"_cp},
    {"&All", "&Všechny"_cp},
    {"&NoToAll", "&Ne pro všecny"_cp},
    {"&YesToAll", "&Ano pro všecny"_cp},
    {"&Help", "&Nápověda"_cp},
};

MessageButtons FirstOf(MessageButtons buttons, std::initializer_list<MessageButtons> bits) {
    for (MessageButtons bit : bits) {
        if (Contains(buttons, bit))
            return bit;
    }
    return {};
}

} // namespace

std::string TranslateButtonCaption(const std::string& caption) {
    for (const Translation& row : kTranslations) {
        if (caption == row.from)
            return row.to;
    }
    return caption;
}

MessageButtons DialogDefaultButton(MessageButtons buttons) {
    return FirstOf(buttons, {kButtonOk, kButtonYes, kButtonRetry});
}

MessageButtons DialogCancelButton(MessageButtons buttons) {
    return FirstOf(buttons, {kButtonCancel, kButtonNo, kButtonOk});
}

} // namespace dbs
