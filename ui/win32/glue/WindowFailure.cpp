/*
 * Turns a system error into a message box, taking the code as a value so that later calls cannot
 * overwrite it.
 */
#include "ui/win32/glue/WindowFailure.h"

#include "platform/Cp1250Literal.h"
#include "platform/ErrorText.h"
#include "platform/windows/SystemError.h"
#include "ui/win32/glue/ToolkitText.h"

namespace dbs {

void ReportWindowFailure(DWORD error) {
    const std::string text =
        "Okno programu se nepodařilo vytvořit...\r\r"_cp + ErrorNumberText(SystemErrorOf(error));
    // Without an owner, MB_TASKMODAL is what blocks the thread's other top-level windows.
    MessageBoxW(nullptr, ToWindowText(text).c_str(), ToWindowText("Chyba"_cp).c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

} // namespace dbs
