#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace narute {

// The text of an INI file in code page 932: "[Section]" lines followed by
// "key=value" lines. Section and key names match case-insensitively and the
// first match wins, as with the Windows profile functions. Lines are kept as
// the bytes they were read as, so a change to one value leaves every other
// line (comments, unknown sections, odd bytes) exactly as it was.
class IniFile
{
public:
    IniFile() = default;

    // Splits at CR LF, LF or CR; never fails.
    static IniFile parse(QByteArrayView bytes);

    // Every line followed by CR LF; empty for an empty file.
    QByteArray toBytes() const;

    // The value of the key in the section, with the spaces around it
    // removed; nullopt when the section or the key is missing.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // Replaces the key's line, or adds the key at the end of its section, or
    // adds the section with the key at the end of the file. The caller makes
    // sure no name or value holds a line break.
    void setValue(QStringView section, QStringView key, QStringView value);

private:
    struct Range
    {
        qsizetype header = -1; // index of the "[Section]" line
        qsizetype end = 0;     // one past the section's last non-blank line
    };

    std::optional<Range> findSection(QStringView section) const;
    std::optional<qsizetype> findKey(const Range &range, QStringView key) const;

    QList<QByteArray> m_lines;
};

} // namespace narute
