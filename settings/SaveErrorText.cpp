#include "settings/SaveErrorText.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1250Literal.h"
#include "platform/Paths.h"
#include "platform/SaveLockProtocol.h"

#include <cerrno>

namespace dbs {

std::optional<std::string> SaveErrorSentences(int error, const std::string& path) {
    // The lock was kept past the wait: another workstation saves this file, or one stopped while
    // saving (its lock goes once its session with the file server ends).
    if (error == EWOULDBLOCK)
        return "Soubor právě ukládá jiná pracovní stanice, nebo se na ní ukládání přerušilo "
               "(stanice se zastavila nebo ztratila spojení) a zámek souboru zůstal držen...\r"
               "Počkejte chvíli a zkuste to prosím znovu. Trvá-li to déle než několik minut, "
               "ukončete program na ostatních stanicích nebo je restartujte."_cp;
    // Over SMB a workstation that stopped may keep the file open (a durable handle) until the
    // file server gives up on it.
    if (error == kFileInUse)
        return "Soubor je otevřen v jiném programu, který jej nepustil k zápisu...\rZavřete jej v "
               "tom programu a zkuste to prosím znovu. Drží-li jej pracovní stanice, která se "
               "zastavila, uvolní jej souborový server až po chvíli."_cp;
    if (error == kFolderRefusesNewFiles)
        return "Ve složce \""_cp + FileDirectory(path) +
               "\" nesmí tento uživatel vytvářet soubory, a uložení potřebuje vedle souboru "
               "soubor zámku \""_cp +
               LockFileName(FileNamePart(path)) +
               "\"...\rPožádejte správce, aby v této složce povolil vytváření souborů, nebo aby "
               "soubor zámku vytvořil a dal uživatelům právo jej zapisovat."_cp;
    if (error == kSavedButReplaced)
        return "Změny byly zapsány, ale hned poté soubor nahradil jiný program nebo jiná "
               "pracovní stanice...\rZkontrolujte prosím jeho obsah."_cp;
    if (error == kSavedButOtherBytes)
        return "Změny byly zapsány, ale soubor po zápisu obsahuje jiné bajty, než se zapsaly...\r"
               "Zkontrolujte prosím jeho obsah a disk nebo spojení se serverem."_cp;
    return std::nullopt;
}

bool HasSystemText(int error) {
    return error != kFolderRefusesNewFiles && error != kSavedButReplaced &&
           error != kSavedButOtherBytes;
}

} // namespace dbs
