/*
 * Turns the results of a connection attempt into Czech text for the user: what a diagnosis found
 * and what to do about it, how the start of the local server went, and the facts of a working
 * connection. The functions keep no state and only choose and join texts. An empty string means
 * that there is nothing to say. LocalServerOutcomeName alone gives fixed English names instead of
 * sentences.
 */
#include "settings/ConnectionAdvice.h"

#include "platform/Cp1250Literal.h"

namespace dbs {

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

std::string FailureAdvice(const Diagnosis& diagnosis, const std::string& host,
                          const std::string& database) {
    // An empty host is shown as localhost, so that the message never names a server with empty
    // quotes.
    const std::string server = Quoted(host.empty() ? std::string("localhost") : host);
    // There is no default case, so a compiler that checks enumerations can point out a finding
    // without a text. A value outside the cases falls through to the empty string at the end.
    switch (diagnosis.finding) {
    case FailureFinding::NameNotFound:
        // The suffix after the last of several adjacent literals applies to the whole joined
        // literal. Each piece between two plus signs therefore needs its own, or its accented
        // letters would stay in the encoding of ordinary literals.
        return "Název serveru "_cp + server +
               " neexistuje: jmenný server (DNS) ho nezná. Zkontrolujte název serveru (překlep, "
               "chybějící doména), nebo zadejte jeho IP adresu."_cp;
    case FailureFinding::NameServerSilent:
        return "Jmenný server (DNS) neodpověděl v časovém limitu, takže název serveru "_cp +
               server +
               " nelze převést na adresu. Zkontrolujte připojení k síti a nastavení DNS, nebo "
               "zadejte IP adresu serveru."_cp;
    // The port is written out in this text and the ones below, not taken from the diagnosis, so
    // they hold only for connections to 3306.
    case FailureFinding::TcpRefused:
        return "Na serveru "_cp + server +
               " na portu 3306 nikdo nenaslouchá, nebo spojení odmítá firewall. Zkontrolujte, "
               "že SQL server běží a přijímá spojení ze sítě (bind-address), a firewall."_cp;
    case FailureFinding::TcpNoAnswer:
        return "Server "_cp + server +
               " na portu 3306 neodpověděl: spojení nejspíš zahazuje firewall, nebo je server "
               "vypnutý či nedostupný. Zkontrolujte síť a firewall (port 3306/TCP)."_cp;
    case FailureFinding::NothingSent:
        return "Spojení se serverem "_cp + server +
               " se navázalo, ale server neposlal úvodní zprávu SQL serveru: na portu 3306 "
               "běží jiný program, nebo SQL server nereaguje. Zkontrolujte, co na portu 3306 "
               "běží, případně SQL server restartujte."_cp;
    // Here detail holds what the other program sent; for PluginMissing the same field holds the
    // name of the authentication module.
    case FailureFinding::OtherProtocol:
        return "Na portu 3306 serveru "_cp + server +
               " odpovídá jiný program než SQL server (poslal "_cp + Quoted(diagnosis.detail) +
               "). Zkontrolujte název serveru a co na portu 3306 běží."_cp;
    case FailureFinding::TooManyConnections:
        return "SQL server odmítl spojení, protože už má připojeno nejvíc klientů, kolik "
               "dovoluje (max_connections). Zkuste to později, nebo ať správce serveru limit "
               "zvýší."_cp;
    case FailureFinding::HostBlocked:
        return "SQL server zablokoval tento počítač kvůli mnoha nedokončeným spojením "
               "(max_connect_errors). Správce serveru ho odblokuje příkazem FLUSH HOSTS."_cp;
    case FailureFinding::HostNotAllowed:
        return "SQL server nedovoluje připojení z tohoto počítače: pro jeho adresu nemá žádný "
               "účet. Ať správce serveru účet pro tento počítač založí."_cp;
    // The text assures the user that name and password are right, so this finding must not be
    // given for a login whose password is still in doubt.
    case FailureFinding::TlsRequired:
        return "SQL server přijímá jen šifrovaná spojení (require_secure_transport nebo REQUIRE "
               "SSL) a klientská knihovna se připojuje nešifrovaně. Jméno i heslo jsou správné. "
               "Ať správce serveru tomuto účtu povolí nešifrované spojení."_cp;
    case FailureFinding::PluginMissing:
        return "Účet se přihlašuje ověřovacím modulem "_cp + Quoted(diagnosis.detail) +
               ", který klientská knihovna nemá. Použijte klientskou knihovnu s tímto modulem, "
               "nebo ať správce serveru nastaví účtu jiný způsob ověření "
               "(mysql_native_password)."_cp;
    // The server's refusal does not tell an unknown user from a wrong password, so the text names
    // both.
    case FailureFinding::LoginRefused:
        return "Server odmítl přihlášení: takový uživatel neexistuje, nebo je špatné heslo "
               "(server neříká, které z toho). Zkontrolujte jméno uživatele i heslo."_cp;
    case FailureFinding::AccountBlocked:
        return "Účet je zablokovaný kvůli příliš mnoha špatným heslům (max_password_errors). "
               "Ať ho správce serveru odblokuje (FLUSH PRIVILEGES nebo ALTER USER)."_cp;
    case FailureFinding::PasswordExpired:
        return "Heslo účtu vypršelo. Ať správce serveru účtu nastaví nové heslo (ALTER USER)."_cp;
    case FailureFinding::DatabaseUnknown:
        return "Přihlášení proběhlo, ale databáze "_cp + Quoted(database) +
               " na serveru neexistuje. Zkontrolujte název databáze."_cp;
    // Unlike DatabaseUnknown, this leaves open whether the database exists, since the server does
    // not reveal that to a user without rights. Both texts take the name from the database
    // parameter, not from the diagnosis.
    case FailureFinding::DatabaseNotAllowed:
        return "Přihlášení proběhlo, ale uživatel nemá právo na databázi "_cp + Quoted(database) +
               ", nebo taková databáze neexistuje (uživateli bez práv to server neprozradí). "
               "Zkontrolujte název databáze; je-li správný, ať uživateli správce serveru práva "
               "přidělí (GRANT)."_cp;
    }
    return {};
}

std::string LocalServerAdvice(const TSQLLocalServerReport& report) {
    // The report's own text becomes a suffix in brackets, so "code 5" gives " (code 5)" before the
    // full stop; without a text the sentence closes directly. Only NotInstalled and StartFailed
    // use it.
    const std::string text = report.Text.empty() ? std::string() : " (" + report.Text + ")";
    switch (report.Start) {
    case TSQLLocalServerReport::Outcome::NotTried:
        return {};
    case TSQLLocalServerReport::Outcome::NotInstalled:
        return "Místní SQL server se nespouštěl: na tomto počítači není nainstalovaný"_cp + text +
               ".";
    case TSQLLocalServerReport::Outcome::Started:
        return "Místní SQL server neběžel, byl spuštěn."_cp;
    case TSQLLocalServerReport::Outcome::NotUp:
        // The 30 seconds are part of the text; a change of the actual waiting time has to be made
        // here too.
        return "Místní SQL server byl spuštěn, ale do 30 sekund neodpověděl."_cp;
    case TSQLLocalServerReport::Outcome::StartFailed:
        return "Místní SQL server se nepodařilo spustit"_cp + text + ".";
    }
    return {};
}

std::string ConnectionFactsText(const ConnectionFacts& facts) {
    // An empty cipher name stands for an unencrypted connection, which is said in words rather
    // than left blank.
    const std::string encryption =
        facts.Cipher.empty() ? "žádné (spojení není šifrované)"_cp : facts.Cipher;
    // The three facts are separated by a lone carriage return, without a line feed.
    return "Server: "_cp + facts.ServerVersion + "\rŠifrování: "_cp + encryption + "\rAdresa: "_cp +
           facts.Address;
}

std::string LocalServerOutcomeName(TSQLLocalServerReport::Outcome outcome) {
    switch (outcome) {
    case TSQLLocalServerReport::Outcome::NotTried:
        return "notTried";
    case TSQLLocalServerReport::Outcome::NotInstalled:
        return "notInstalled";
    case TSQLLocalServerReport::Outcome::Started:
        return "started";
    case TSQLLocalServerReport::Outcome::NotUp:
        return "notUp";
    case TSQLLocalServerReport::Outcome::StartFailed:
        return "startFailed";
    }
    // A value outside the enumeration gets the same name as an attempt that was never made, so the
    // result is never empty.
    return "notTried";
}

} // namespace dbs
