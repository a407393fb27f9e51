#include "sql/ConnectionLog.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <limits>

namespace dbs {

LogOpenCode LogOpen(TSQL_Login& log, const std::string& fileName, const std::string& secondText,
                    std::int32_t sizeLimit) {
    log.FileName = fileName;
    log.SizeLimit = sizeLimit;
    log.SecondText = secondText;
    log.OpenCode = 3;
    if (sizeLimit <= 0)
        return kLogOpenOk;
    // Compared in 64 bits: a log beyond 2 GiB taken as 32 bits could wrap below its limit
    // and then grow for ever.
    if (FileSizeOf(fileName) <= sizeLimit)
        return kLogOpenOk;
    const std::string stem = ChangeExtension(fileName, "");
    for (std::int32_t n = 0; n < std::numeric_limits<std::int32_t>::max(); ++n) {
        const std::string candidate = stem + ZeroPad3(n);
        if (FileExists(candidate))
            continue;
        log.File = fileName;
        // Never onto an existing entry: a candidate taken by a directory or a link makes the
        // rotation fail, as MoveFile would, instead of replacing it.
        return RenameNoReplace(fileName, candidate) == 0 ? kLogOpenOk : kLogRotationFailed;
    }
    return kLogRotationFailed;
}

void LogClose(TSQL_Login& log) {
    log.FileName.clear();
    log.SizeLimit = 0;
}

std::int64_t FileSizeOf(const std::string& path) {
    if (DirectoryExists(path))
        return 0;
    return EntrySize(path).value_or(-1);
}

std::string ZeroPad3(std::int32_t number) {
    std::string text = std::to_string(number);
    while (text.size() < 3)
        text.insert(0, "0");
    return text;
}

} // namespace dbs
