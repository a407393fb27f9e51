#pragma once
// The edits of the settings window let in only characters that Windows-1250 holds, so that
// every text converts back without loss. A pasted carriage return, line feed or zero character
// is dropped and the rest of the paste kept (a copied line brings its line break along); a
// paste that still holds a character outside the code page is refused, as a typed one is.

class QLineEdit;

namespace dbs {

void FilterCp1250(QLineEdit& edit);

} // namespace dbs
