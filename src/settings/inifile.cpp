/*
 * Keeps an INI file as its raw byte lines and reads or edits it one line at a time. parse splits
 * the bytes and toBytes joins the lines with CR LF. value and setValue both locate the section
 * through findSection and then the key through findKey, decoding lines from code page 932 only to
 * compare them. An edit replaces or inserts a single byte line, so every other line is written
 * back unchanged apart from its line ending.
 */
#include "inifile.h"

#include "io/cp932.h"

namespace narute {
namespace {

// The name of a "[Section]" line, or nullopt for any other line.
std::optional<QString> sectionName(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    // A header missing its ']' still counts; its name then runs to the end of the line, so "[Net"
    // names Net.
    const qsizetype end = close < 0 ? trimmed.size() : close;
    return trimmed.mid(1, end - 1).trimmed();
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile IniFile::parse(QByteArrayView bytes)
{
    IniFile file;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        file.m_lines.append(bytes.sliced(start, i - start).toByteArray());
        // CR LF counts as one break: skipping the LF here keeps an empty line from appearing
        // between the two bytes.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text after the last break becomes the final line; a file that ends in a break gets no empty
    // line added.
    if (start < bytes.size())
        file.m_lines.append(bytes.sliced(start).toByteArray());
    return file;
}

QByteArray IniFile::toBytes() const
{
    QByteArray out;
    for (const QByteArray &line : m_lines) {
        out.append(line);
        out.append("\r\n");
    }
    return out;
}

std::optional<IniFile::Range> IniFile::findSection(QStringView section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(cp932::decode(m_lines[i]));
        if (!name || !sameName(*name, section))
            continue;
        Range range{i, i + 1};
        for (qsizetype j = i + 1; j < m_lines.size(); ++j) {
            const QString line = cp932::decode(m_lines[j]);
            if (sectionName(line))
                break;
            // Blank lines after the last entry stay outside the range, so setValue inserts a new
            // key right after that entry and before the blank lines.
            if (!line.trimmed().isEmpty())
                range.end = j + 1;
        }
        return range;
    }
    return std::nullopt;
}

std::optional<qsizetype> IniFile::findKey(const Range &range, QStringView key) const
{
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const QString line = cp932::decode(m_lines[i]);
        const qsizetype eq = line.indexOf(u'=');
        // Lines without '=' are skipped; the key is the text before the first '=', with spaces
        // trimmed.
        if (eq >= 0 && sameName(QStringView(line).first(eq).trimmed(), key))
            return i;
    }
    return std::nullopt;
}

std::optional<QString> IniFile::value(QStringView section, QStringView key) const
{
    const auto range = findSection(section);
    if (!range)
        return std::nullopt;
    const auto index = findKey(*range, key);
    if (!index)
        return std::nullopt;
    const QString line = cp932::decode(m_lines[*index]);
    // The value is everything after the first '=', so a value may itself hold '='.
    return line.sliced(line.indexOf(u'=') + 1).trimmed();
}

void IniFile::setValue(QStringView section, QStringView key, QStringView value)
{
    const QByteArray keyLine = cp932::encode(key.toString() + u'=' + value.toString());
    const auto range = findSection(section);
    if (!range) {
        m_lines.append(cp932::encode(u'[' + section.toString() + u']'));
        m_lines.append(keyLine);
        return;
    }
    // Only the first matching key line is replaced; a duplicate later in the same section stays as
    // it was.
    if (const auto index = findKey(*range, key))
        m_lines[*index] = keyLine;
    else
        m_lines.insert(range->end, keyLine);
}

} // namespace narute
