#pragma once
// The edits of the settings window let in only characters that Windows-1250 holds, so that
// every text converts back without loss. A pasted carriage return, line feed or zero character
// is dropped and the rest of the paste kept (a copied line brings its line break along; the
// clipboard's text ends at a zero character, by the system's rule); a
// paste that still holds a character outside the code page is refused, as a typed one is.

#include <windows.h>

namespace dbs {

void FilterCp1250(HWND edit);

} // namespace dbs
