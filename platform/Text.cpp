#include "platform/Text.h"

#include <QChar>
#include <QList>

namespace dbs {

QString ToQString(std::string_view cp1250) {
    QString out;
    out.reserve(qsizetype(cp1250.size()));
    for (char c : cp1250)
        out.append(QChar(char16_t(detail::Cp1250ToCodePoint(static_cast<unsigned char>(c)))));
    return out;
}

bool IsCp1250Character(char32_t codePoint) {
    return detail::CodePointToCp1250(codePoint) >= 0;
}

std::optional<std::string> FromQString(const QString& text) {
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (char32_t cp : text.toUcs4()) {
        const int byte = detail::CodePointToCp1250(cp);
        if (byte < 0)
            return std::nullopt;
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

std::string ToUtf8(std::string_view cp1250) {
    return ToQString(cp1250).toStdString();
}

std::optional<std::string> FromUtf8(std::string_view utf8) {
    const QByteArray bytes(utf8.data(), qsizetype(utf8.size()));
    const QString text = QString::fromUtf8(bytes);
    // fromUtf8 replaces malformed input; a name that does not survive the round trip is no UTF-8.
    if (text.toUtf8() != bytes)
        return std::nullopt;
    return FromQString(text);
}

char UpperCp1250(char byte) {
    const char32_t cp = detail::Cp1250ToCodePoint(static_cast<unsigned char>(byte));
    const int upper = detail::CodePointToCp1250(QChar::toUpper(cp));
    return upper < 0 ? byte : static_cast<char>(upper);
}

} // namespace dbs
