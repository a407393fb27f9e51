#include "ui/win32/dialogs/KindIcon.h"

#include "ui/MessageKinds.h"

#include <commctrl.h>

namespace dbs {

HICON LoadKindIcon(MessageKind kind) {
    const wchar_t* name = nullptr;
    switch (KindIcon(kind)) {
    case MessageIcon::Information:
        name = IDI_INFORMATION;
        break;
    case MessageIcon::Error:
        name = IDI_ERROR;
        break;
    case MessageIcon::Warning:
        name = IDI_WARNING;
        break;
    case MessageIcon::Question:
        name = IDI_QUESTION;
        break;
    case MessageIcon::None:
        return nullptr;
    }
    // The large icon: 32 x 32 at 96 pixels per inch, scaled with the system's density.
    HICON icon = nullptr;
    LoadIconMetric(nullptr, name, LIM_LARGE, &icon);
    return icon;
}

} // namespace dbs
