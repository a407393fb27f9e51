#include "ui/qt/dialogs/LabelText.h"

#include "ui/qt/dialogs/WidgetText.h"

namespace dbs {

QString ToLabelText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            shown.push_back('\n');
        } else if (c == '&') {
            // The marked character follows as it is; only a doubled "&" is shown, once.
            if (i + 1 < text.size() && text[i + 1] == '&') {
                shown.push_back('&');
                ++i;
            }
        } else {
            shown.push_back(c);
        }
    }
    return ToQString(shown);
}

} // namespace dbs
