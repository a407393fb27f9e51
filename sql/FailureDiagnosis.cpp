#include "sql/FailureDiagnosis.h"

#include "clientlib/mysql.h"
#include "platform/Cp1250Literal.h"
#include "platform/HostLookup.h"
#include "platform/TcpProbe.h"
#include "sql/OffWindowThread.h"
#include "sql/Progress.h"
#include "sql/ServerGreeting.h"

#include <errmsg.h>
#include <memory>
#include <strings.h>

namespace dbs {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Probes get at least this, even when the failure took nearly the whole bound.
constexpr milliseconds kShortestProbe{1000};
// After a connection that waited its whole bound for a greeting, a look at what the peer sends
// at once: another protocol speaks first at once, a hung server never does.
constexpr milliseconds kGreetingGlance{500};

// The server's errors that name a step by themselves.
struct ServerErrorFinding {
    unsigned int error;
    FailureFinding finding;
};
constexpr ServerErrorFinding kServerErrorFindings[] = {
    {1040, FailureFinding::TooManyConnections}, // ER_CON_COUNT_ERROR
    {1129, FailureFinding::HostBlocked},        // ER_HOST_IS_BLOCKED
    {1130, FailureFinding::HostNotAllowed},     // ER_HOST_NOT_PRIVILEGED
    {4150, FailureFinding::AccountBlocked},     // ER_USER_IS_BLOCKED
    {1820, FailureFinding::PasswordExpired},    // ER_MUST_CHANGE_PASSWORD
    {1862, FailureFinding::PasswordExpired},    // ER_MUST_CHANGE_PASSWORD_LOGIN
    {1049, FailureFinding::DatabaseUnknown},    // ER_BAD_DB_ERROR
    {1044, FailureFinding::DatabaseNotAllowed}, // ER_DBACCESS_DENIED_ERROR
};
constexpr unsigned int kAccessDenied = 1045; // ER_ACCESS_DENIED_ERROR

std::optional<FailureFinding> FindingOfServerError(unsigned int error) {
    for (const ServerErrorFinding& entry : kServerErrorFindings) {
        if (entry.error == error)
            return entry.finding;
    }
    return std::nullopt;
}

// "Plugin client_ed25519 could not be loaded: ..." names the plugin; empty for another text.
std::string PluginName(const std::string& text) {
    const std::string before = "Plugin ";
    const std::size_t start = text.find(before);
    if (start == std::string::npos)
        return {};
    const std::size_t from = start + before.size();
    const std::size_t end = text.find(' ', from);
    if (end == std::string::npos || text.compare(end, 20, " could not be loaded") != 0)
        return {};
    return text.substr(from, end - from);
}

bool IsNetworkError(unsigned int error) {
    return error == CR_CONNECTION_ERROR || error == CR_CONN_HOST_ERROR ||
           error == CR_UNKNOWN_HOST || error == CR_SERVER_LOST || error == CR_SERVER_GONE_ERROR ||
           error == CR_SERVER_HANDSHAKE_ERR || error == CR_MALFORMED_PACKET;
}

std::optional<Diagnosis> FindingOfName(const HostAddresses& lookup) {
    if (lookup.outcome == HostAddresses::Outcome::NotFound)
        return Diagnosis{FailureFinding::NameNotFound, {}};
    if (lookup.outcome == HostAddresses::Outcome::NoAnswer)
        return Diagnosis{FailureFinding::NameServerSilent, {}};
    return std::nullopt;
}

std::optional<Diagnosis> FindingOfGreeting(const ServerGreeting& greeting) {
    switch (greeting.kind) {
    case ServerGreeting::Kind::Nothing:
        return Diagnosis{FailureFinding::NothingSent, {}};
    case ServerGreeting::Kind::OtherProtocol:
        return Diagnosis{FailureFinding::OtherProtocol, greeting.text};
    case ServerGreeting::Kind::Refusal:
        if (const auto finding = FindingOfServerError(greeting.error))
            return Diagnosis{*finding, {}};
        return std::nullopt;
    case ServerGreeting::Kind::Greeting:
        return std::nullopt;
    }
    return std::nullopt;
}

// Where no probe can be made, the library's error says what it can: a failed connect is taken
// as refused, a lost connection as no greeting, an unknown host as a name that does not exist.
std::optional<Diagnosis> FindingOfError(unsigned int error) {
    if (error == CR_CONNECTION_ERROR || error == CR_CONN_HOST_ERROR)
        return Diagnosis{FailureFinding::TcpRefused, {}};
    if (error == CR_SERVER_LOST || error == CR_SERVER_HANDSHAKE_ERR)
        return Diagnosis{FailureFinding::NothingSent, {}};
    if (error == CR_UNKNOWN_HOST)
        return Diagnosis{FailureFinding::NameNotFound, {}};
    return std::nullopt;
}

std::optional<Diagnosis> FindingOfProbe(const TcpProbeResult& probe, unsigned int error) {
    switch (probe.outcome) {
    case TcpProbeResult::Outcome::Refused:
        return Diagnosis{FailureFinding::TcpRefused, {}};
    case TcpProbeResult::Outcome::NoAnswer:
        return Diagnosis{FailureFinding::TcpNoAnswer, {}};
    case TcpProbeResult::Outcome::Connected:
        return FindingOfGreeting(ReadServerGreeting(probe.firstBytes));
    case TcpProbeResult::Outcome::Unreachable:
        return std::nullopt;
    case TcpProbeResult::Outcome::NotAvailable:
        return FindingOfError(error);
    }
    return std::nullopt;
}

// A login over an encrypted connection, the server's certificate unchecked: it only tells
// whether the values log in when encryption is used, before the test's own attempt.
EncryptedLogin EncryptedLoginAttempt(const DiagnosisRequest& request) {
    if (dbs::mysql_options == nullptr)
        return {};
    MYSQL* handle = dbs::mysql_init(nullptr);
    if (handle == nullptr)
        return {};
    const my_bool yes = 1;
    const my_bool no = 0;
    (void)dbs::mysql_options(handle, MYSQL_SET_CHARSET_NAME, "cp1250");
    (void)dbs::mysql_options(handle, MYSQL_OPT_CONNECT_TIMEOUT, &request.timeouts.ConnectSeconds);
    (void)dbs::mysql_options(handle, MYSQL_OPT_READ_TIMEOUT, &request.timeouts.ReadSeconds);
    (void)dbs::mysql_options(handle, MYSQL_OPT_WRITE_TIMEOUT, &request.timeouts.WriteSeconds);
    EncryptedLogin login;
    if (dbs::mysql_options(handle, MYSQL_OPT_SSL_ENFORCE, &yes) == 0) {
        (void)dbs::mysql_options(handle, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &no);
        const Clock::time_point start = Clock::now();
        (void)dbs::mysql_real_connect(handle, request.host.c_str(), request.user.c_str(),
                                      request.password.c_str(), nullptr,
                                      static_cast<unsigned int>(request.port), nullptr, 0);
        const bool waited =
            Clock::now() - start >= std::chrono::seconds(request.timeouts.ConnectSeconds);
        const unsigned int error = dbs::mysql_errno(handle);
        const char* text = dbs::mysql_error(handle);
        login.failure = {error, text != nullptr ? text : "", waited};
        login.outcome = error == 0 ? EncryptedLogin::Outcome::LoggedIn
                        : error == kAccessDenied && PluginName(login.failure.Text).empty()
                            ? EncryptedLogin::Outcome::Refused
                            : EncryptedLogin::Outcome::Failed;
    }
    dbs::mysql_close(handle);
    return login;
}

std::optional<Diagnosis> DiagnoseNetwork(const DiagnosisRequest& request) {
    const unsigned int error = request.failure.Error;
    // A connection that waited its whole bound got no answer at the step it waited in; probing
    // again would wait as long once more.
    const bool waited = request.failure.WaitedWholeBound;
    if (waited && (error == CR_CONNECTION_ERROR || error == CR_CONN_HOST_ERROR))
        return Diagnosis{FailureFinding::TcpNoAnswer, {}};
    if (ReachedThroughSocket(request.host)) {
        if (waited)
            return Diagnosis{FailureFinding::NothingSent, {}};
        if (error == CR_CONNECTION_ERROR)
            return Diagnosis{FailureFinding::TcpRefused, {}};
        return std::nullopt;
    }
    // After a whole bound's wait only a glance: another protocol speaks at once.
    const milliseconds bound =
        waited
            ? kGreetingGlance
            : std::max(kShortestProbe,
                       std::chrono::duration_cast<milliseconds>(
                           std::chrono::seconds(request.timeouts.ConnectSeconds) - request.spent));
    const Clock::time_point deadline = Clock::now() + bound;
    std::string address = request.host;
    if (!IsNumericAddress(request.host)) {
        const HostAddresses lookup = LookUpHost(request.host, bound);
        if (const auto finding = FindingOfName(lookup))
            return finding;
        if (lookup.addresses.empty())
            return FindingOfError(error);
        address = lookup.addresses.front();
    }
    const milliseconds left =
        waited ? kGreetingGlance
               : std::max(kShortestProbe,
                          std::chrono::duration_cast<milliseconds>(deadline - Clock::now()));
    return FindingOfProbe(ProbeTcp(address, request.port, left), error);
}

std::optional<Diagnosis> Diagnose(const DiagnosisRequest& request) {
    const unsigned int error = request.failure.Error;
    if (const auto finding = FindingOfServerError(error))
        return Diagnosis{*finding, {}};
    // The library gives the server's 1045 with its own text when the plugin does not load.
    if (const std::string plugin = PluginName(request.failure.Text);
        error == CR_AUTH_PLUGIN_CANNOT_LOAD || !plugin.empty())
        return Diagnosis{FailureFinding::PluginMissing, plugin};
    if (error == kAccessDenied)
        return Diagnosis{request.encryptedLoginWorked ? FailureFinding::TlsRequired
                                                      : FailureFinding::LoginRefused,
                         {}};
    if (IsNetworkError(error))
        return DiagnoseNetwork(request);
    return std::nullopt;
}

class DiagnosisWork final : public ClientCall {
public:
    explicit DiagnosisWork(DiagnosisRequest request) : request_(std::move(request)) {}
    void Run() override { result = Diagnose(request_); }
    std::optional<Diagnosis> result;

private:
    const DiagnosisRequest request_;
};

class EncryptedLoginWork final : public ClientCall {
public:
    explicit EncryptedLoginWork(DiagnosisRequest request) : request_(std::move(request)) {}
    void Run() override { result = EncryptedLoginAttempt(request_); }
    EncryptedLogin result;

private:
    const DiagnosisRequest request_;
};

class NameWork final : public ClientCall {
public:
    NameWork(std::string host, milliseconds bound) : host_(std::move(host)), bound_(bound) {}
    void Run() override { result = FindingOfName(LookUpHost(host_, bound_)); }
    std::optional<Diagnosis> result;

private:
    const std::string host_;
    const milliseconds bound_;
};

// One step of the test off the window thread, with its text in the progress window and
// "&Storno" offered; false when the user cancelled it. The pointer over the window may change
// the screen cursor meanwhile: it is as before once the step ends.
bool RunStep(TSQL& record, const std::string& text, const std::shared_ptr<ClientCall>& work) {
    const TCursor saved = BusyCursorBegin(record);
    ProgressPush(record, text);
    ProgressOfferCancel(record);
    const bool finished = RunOffWindowThread(record, work, true);
    ProgressPop(record);
    BusyCursorEnd(record, saved);
    if (!finished)
        ProgressClearCancelRequest();
    return finished;
}

} // namespace

bool ReachedThroughSocket(const std::string& host) {
    return host.empty() || ::strcasecmp(host.c_str(), "localhost") == 0;
}

NameCheck DiagnoseHostName(TSQL& record, const std::string& host) {
    if (ReachedThroughSocket(host) || IsNumericAddress(host))
        return {};
    const auto work =
        std::make_shared<NameWork>(host, std::chrono::duration_cast<milliseconds>(
                                             std::chrono::seconds(record.Timeouts.ConnectSeconds)));
    if (!RunStep(record, "Hledá se adresa serveru \""_cp + host + "\"..."_cp, work))
        return {std::nullopt, true};
    return {work->result, false};
}

EncryptedLogin TryEncryptedLogin(TSQL& record, const DiagnosisRequest& request) {
    // The local socket counts as a secure transport to the server.
    if (ReachedThroughSocket(request.host))
        return {};
    // As the connection itself would; without a library SQLConnect says so.
    LoadClientLibraryWhenNeeded();
    if (ClientLibraryHandle == nullptr)
        return {};
    const auto work = std::make_shared<EncryptedLoginWork>(request);
    if (!RunStep(record, "Ověřuje se přihlášení k serveru..."_cp, work)) {
        EncryptedLogin cancelled;
        cancelled.cancelled = true;
        return cancelled;
    }
    return work->result;
}

std::optional<Diagnosis> DiagnoseFailure(TSQL& record, const DiagnosisRequest& request) {
    const auto work = std::make_shared<DiagnosisWork>(request);
    if (!RunStep(record, "Zjišťuje se, proč se připojení nepodařilo..."_cp, work))
        return std::nullopt;
    return work->result;
}

} // namespace dbs
