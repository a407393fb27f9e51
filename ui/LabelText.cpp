#include "ui/LabelText.h"

namespace dbs {

std::string LabelShownText(std::string_view text, std::string_view lineBreak) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            shown.append(lineBreak);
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
    return shown;
}

} // namespace dbs
