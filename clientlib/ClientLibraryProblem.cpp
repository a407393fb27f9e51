/*
 * Chooses the message for a client library that could not be loaded by comparing the bitness of
 * the program's own file with that of the library beside it.
 */
#include "clientlib/ClientLibraryProblem.h"

#include "clientlib/ClientLibraryFile.h"
#include "clientlib/LibraryBitness.h"
#include "platform/Cp1250Literal.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"

namespace dbs {

namespace {

// A stem without its ending: the message adds "á", "ý" or "ou" to agree with the noun.
std::string BitsText(Bitness bitness) {
    return std::to_string(static_cast<int>(bitness)) + "bitov";
}

// The packages of this program are named by the bitness of Windows programs they hold.
std::string PackageText(Bitness bitness) {
    const std::string name =
        "dbsettings-" DBS_VERSION "-win" + std::to_string(static_cast<int>(bitness));
    return name + ".msi (nebo " + name + ".zip)";
}

} // namespace

std::string ClientLibraryLoadFailureText() {
    if (const auto program = ExecutablePath()) {
        const Bitness own = BitnessOfFile(*program);
        const Bitness library = BitnessOfFile(SiblingPath(*program, kClientLibraryFileName));
        // An Unknown on either side proves no mismatch, so it falls through to the general text.
        // The package offered follows the library: a 64-bit program beside a 32-bit library names
        // the 32-bit package.
        if (own != Bitness::Unknown && library != Bitness::Unknown && own != library)
            return "Dynamická knihovna LIBMYSQL.DLL ve složce programu je "_cp + BitsText(library) +
                   "á, ale tento program je "_cp + BitsText(own) + "ý a může použít jen "_cp +
                   BitsText(own) + "ou knihovnu.\rNainstalujte " + BitsText(library) +
                   "ou verzi programu: balíček "_cp + PackageText(library) + ".";
    }
    return "Dynamická knihovna LIBMYSQL.DLL nenalezena..."_cp;
}

} // namespace dbs
