#include "app/ConnectionTest.h"

#include "app/ConnectionCheck.h"
#include "dialogs/MessagesCZ.h"

#include <memory>

namespace dbs {

void RunConnectionTest(const std::string& host, const std::string& user,
                       const std::string& password, const std::string& database) {
    // A fresh record per test, so its progress window stays off.
    const auto record = std::make_unique<TSQL>();
    const ConnectionOutcome outcome = CheckConnection(*record, host, user, password, database);
    static_cast<void>(ShowMessageForm(
        outcome.Text, outcome.Connected ? kKindInformation : kKindError, kButtonsOk, 0));
}

} // namespace dbs
