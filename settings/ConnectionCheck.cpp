#include "settings/ConnectionCheck.h"

#include "platform/Cp1250Literal.h"
#include "settings/ConnectionAdvice.h"
#include "sql/Connection.h"
#include "sql/FailureDiagnosis.h"
#include "sql/OpenClose.h"

#include <chrono>

namespace dbs {

namespace {

// The settings have no port of their own.
constexpr std::int32_t kPort = 3306;

constexpr Cp1250Literal kCancelled = "Uživatel stornoval..."_cp;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The message's lines after the layer's text: the step's advice, what the local server start
// did.
std::string AdviceLines(const std::optional<Diagnosis>& diagnosis,
                        const TSQLLocalServerReport& report, const std::string& host,
                        const std::string& database) {
    std::string lines;
    if (diagnosis)
        lines += "\r\r" + FailureAdvice(*diagnosis, host, database);
    if (const std::string local = LocalServerAdvice(report); !local.empty())
        lines += "\r\r" + local;
    return lines;
}

ConnectionOutcome Failed(const std::string& msg, const std::optional<Diagnosis>& diagnosis,
                         const TSQL& record, const std::string& host, const std::string& database) {
    ConnectionOutcome outcome;
    outcome.Text = "Při pokusu o připojení k databázi došlo k chybě...\r"_cp + msg +
                   AdviceLines(diagnosis, record.LocalServerReport, host, database);
    if (diagnosis)
        outcome.Step = StepOf(diagnosis->finding);
    outcome.Code = record.LastFailure.Error;
    outcome.Message = msg;
    outcome.LocalServer = record.LocalServerReport;
    return outcome;
}

} // namespace

namespace {

// The test's steps; each failing one ends it.
ConnectionOutcome Check(TSQL& record, const std::string& host, const std::string& user,
                        const std::string& password, const std::string& database,
                        Clock::time_point start) {
    // The client library's own lookup waits for a silent name server far beyond the bound.
    const NameCheck name = DiagnoseHostName(record, host);
    if (name.cancelled)
        return Failed(kCancelled, std::nullopt, record, host, database);
    if (name.diagnosis) {
        ConnectionOutcome outcome = Failed(FailureAdvice(*name.diagnosis, host, database),
                                           std::nullopt, record, host, database);
        outcome.Step = StepOf(name.diagnosis->finding);
        return outcome;
    }
    // An account that a wrong password locks after a few tries gets one per test: a refusal of
    // the encrypted login ends the test.
    DiagnosisRequest request{host, user, password, kPort, record.Timeouts, {}, {}, false};
    const EncryptedLogin encrypted = TryEncryptedLogin(record, request);
    if (encrypted.cancelled)
        return Failed(kCancelled, std::nullopt, record, host, database);
    if (encrypted.outcome == EncryptedLogin::Outcome::Refused ||
        encrypted.failure.WaitedWholeBound) {
        // A server that let it wait its whole bound would let the test's own wait as long again.
        record.LastFailure = encrypted.failure;
        request.failure = encrypted.failure;
        request.spent = Clock::now() - start;
        const bool refused = encrypted.outcome == EncryptedLogin::Outcome::Refused;
        return Failed(refused ? encrypted.failure.Text : TimedOutText(encrypted.failure.Text),
                      refused ? Diagnosis{FailureFinding::LoginRefused, {}}
                              : DiagnoseFailure(record, request),
                      record, host, database);
    }
    std::string msg;
    if (const SQLOpenCode result = SQLOpen(record, host, user, password, database, kPort, msg);
        result != kOpenOk) {
        // A cancelled test ends at once: what failed before the cancel is not looked into.
        std::optional<Diagnosis> diagnosis;
        if (result != kOpenCancelled && record.LastFailure.Error != 0) {
            request.failure = record.LastFailure;
            request.spent = Clock::now() - start;
            request.encryptedLoginWorked = encrypted.outcome == EncryptedLogin::Outcome::LoggedIn;
            diagnosis = DiagnoseFailure(record, request);
        }
        return Failed(msg, diagnosis, record, host, database);
    }
    ConnectionOutcome outcome;
    outcome.Connected = true;
    outcome.Facts = FactsOf(record);
    outcome.LocalServer = record.LocalServerReport;
    (void)SQLClose(record);
    outcome.Text = "Připojení proběhlo v pořádku...\r\r"_cp + ConnectionFactsText(outcome.Facts);
    if (const std::string local = LocalServerAdvice(record.LocalServerReport); !local.empty())
        outcome.Text += "\r" + local;
    return outcome;
}

} // namespace

ConnectionOutcome CheckConnection(TSQL& record, const std::string& host, const std::string& user,
                                  const std::string& password, const std::string& database) {
    const Clock::time_point start = Clock::now();
    ConnectionOutcome outcome = Check(record, host, user, password, database, start);
    outcome.Seconds = SecondsSince(start);
    return outcome;
}

} // namespace dbs
