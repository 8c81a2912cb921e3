#pragma once

#include <QString>

namespace narute {

// The phone line kinds an entry can be marked with, in the order the line
// type word lists them.
enum class LineKind { Main, FaxOnly, PhoneAndFax, SharpDial, DialQ2 };

// Builds the line type word ("代表:Fax兼用", ...) kind by kind.
class LineTypeWord
{
public:
    void add(LineKind kind);
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

inline const QString kLineTypeFaxOnly = QStringLiteral("FAX専用");
inline const QString kLineTypePhoneAndFax = QStringLiteral("Fax兼用");
inline const QString kLineTypeMain = QStringLiteral("代表");

} // namespace narute
