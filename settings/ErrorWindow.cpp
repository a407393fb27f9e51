/*
 * Keeps one process-wide error display function in a function-local static, built on first use and
 * empty until SetErrorWindow fills it.
 */
#include "settings/ErrorWindow.h"

#include <utility>

namespace dbs {

namespace {

ErrorWindowFunction& Installed() {
    static ErrorWindowFunction show;
    return show;
}

} // namespace

ErrorWindowFunction SetErrorWindow(ErrorWindowFunction show) {
    return std::exchange(Installed(), std::move(show));
}

void ShowErrorText(const std::string& text) {
    if (Installed())
        Installed()(text);
}

} // namespace dbs
