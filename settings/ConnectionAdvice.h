#pragma once
// The connection test's words for a user: what failed and what to do, what a local server start
// did, and what a connection that works is.

#include "sql/ConnectionFacts.h"
#include "sql/FailureDiagnosis.h"
#include "sql/SQLUnit.h"

#include <string>

namespace dbs {

// What failed at the diagnosed step and what to do, in Czech.
[[nodiscard]] std::string FailureAdvice(const Diagnosis& diagnosis, const std::string& host,
                                        const std::string& database);

// What the start of the local server did; empty when none was tried.
[[nodiscard]] std::string LocalServerAdvice(const TSQLLocalServerReport& report);

// The lines of a working connection: server version, encryption, address.
[[nodiscard]] std::string ConnectionFactsText(const ConnectionFacts& facts);

// The report's outcome in machine-readable reports: "notTried", "notInstalled", "started",
// "notUp", "startFailed".
[[nodiscard]] std::string LocalServerOutcomeName(TSQLLocalServerReport::Outcome outcome);

} // namespace dbs
