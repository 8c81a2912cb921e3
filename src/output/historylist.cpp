#include "historylist.h"

#include "historyentry.h"
#include "historyfile.h"
#include "io/openfile.h"
#include "io/cp932.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Reads 1 or 2 digits at pos of text, up to the end or the separator.
std::optional<int> smallNumber(QStringView text, qsizetype &pos, char16_t separator)
{
    int value = 0;
    int digits = 0;
    while (pos < text.size() && text[pos] != separator) {
        const char16_t c = text[pos++].unicode();
        if (c < u'0' || c > u'9' || ++digits > 2)
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    if (digits == 0)
        return std::nullopt;
    if (pos < text.size())
        ++pos; // the separator
    return value;
}

// The form the program itself writes, "yyyy/MM/dd H:mm:ss", read without
// the general parsers: a long history is sorted by its dates. Nothing when
// the text is anything else or no real date.
std::optional<QString> displayCommonDate(QStringView text)
{
    if (text.size() < 14 || text[4] != u'/')
        return std::nullopt;
    int year = 0;
    for (int i = 0; i < 4; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        year = year * 10 + (c - u'0');
    }
    qsizetype pos = 5;
    const auto month = smallNumber(text, pos, u'/');
    const auto day = smallNumber(text, pos, u' ');
    if (!month || !day || pos >= text.size() || text[pos - 1] != u' ')
        return std::nullopt;
    const auto hour = smallNumber(text, pos, u':');
    const auto minute = smallNumber(text, pos, u':');
    const auto second = smallNumber(text, pos, u'\0');
    if (!hour || !minute || !second || pos != text.size() || !QDate::isValid(year, *month, *day) || *hour > 23
        || *minute > 59 || *second > 59)
        return std::nullopt;
    QString shown(19, Qt::Uninitialized);
    QChar *to = shown.data();
    for (int i = 0; i < 4; ++i)
        *to++ = text[i];
    const auto put = [&to](char16_t separator, int n) {
        *to++ = QChar(separator);
        *to++ = QChar(char16_t(u'0' + n / 10));
        *to++ = QChar(char16_t(u'0' + n % 10));
    };
    put(u'/', *month);
    put(u'/', *day);
    put(u' ', *hour);
    put(u':', *minute);
    put(u':', *second);
    return shown;
}

// "yyyy/MM/dd HH:mm:ss" from the forms a date may be written in: hours,
// months and days with or without a leading zero, and a bare date for
// midnight. Anything else is shown as it stands.
QString displayDate(const QString &text)
{
    if (std::optional<QString> common = displayCommonDate(text))
        return *common;
    const QStringList parts = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 2)
        return text;
    const QDate date = QDate::fromString(parts[0], u"yyyy/M/d"_s);
    const QTime time = parts.size() == 2 ? QTime::fromString(parts[1], u"H:m:s"_s) : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return text;
    return date.toString(u"yyyy/MM/dd"_s) + u' ' + time.toString(u"HH:mm:ss"_s);
}

} // namespace

QString HistoryList::numberText(int entry)
{
    return QString::number(entry + 1).rightJustified(3, u' ');
}

QString HistoryList::rawField(const Line &line, int field) const
{
    const qsizetype begin = field == 0 ? 0 : qsizetype(line.ends[size_t(field - 1)]) + 1;
    const qsizetype end = line.ends[size_t(field)];
    return cp932::decode(QByteArrayView(m_bytes).sliced(line.start + begin, end - begin));
}

QString HistoryList::cell(int entry, int field) const
{
    if (entry < 0 || entry >= size() || field < 0 || field >= kHistoryFieldCount)
        return {};
    const Line &line = m_lines[size_t(entry)];
    if (field >= line.fieldCount)
        return u"0"_s; // only the industry scope can be missing
    const QString raw = rawField(line, field);
    switch (field) {
    case 3:
    case 4: return displayDate(raw);
    case 5: return raw + u"件"_s;
    default: return raw;
    }
}

QStringList HistoryList::cells(int entry) const
{
    QStringList all;
    for (int field = 0; field < kHistoryFieldCount; ++field)
        all << cell(entry, field);
    return all;
}

// Keeps the line when it holds at least the 21 fields of an older entry (a
// blank line holds none). The "," after the last field ends the line; it does
// not open another field. No byte of a double-byte character is ",", CR or
// LF, so the bytes can be cut before they are decoded.
void HistoryList::keepLine(qsizetype start, qsizetype end)
{
    const QByteArrayView bytes = QByteArrayView(m_bytes).sliced(start, end - start);
    if (bytes.size() > qsizetype(std::numeric_limits<quint32>::max()))
        return;
    Line line;
    line.start = start;
    int count = 0;
    for (qsizetype i = 0; i < bytes.size() && count < kHistoryFieldCount; ++i) {
        if (bytes[i] == ',')
            line.ends[size_t(count++)] = quint32(i);
    }
    if (count < kHistoryFieldCount && !bytes.endsWith(','))
        line.ends[size_t(count++)] = quint32(bytes.size());
    if (count < kHistoryOldFieldCount)
        return;
    line.fieldCount = quint8(count);
    m_lines.push_back(line);
}

HistoryList readHistoryList(QIODevice *device)
{
    HistoryList list;
    list.m_bytes = device->readAll();
    const QByteArrayView bytes(list.m_bytes);
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        list.keepLine(lineStart, i);
        if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n')
            ++i;
        lineStart = i + 1;
    }
    list.m_lines.shrink_to_fit();
    return list;
}

HistoryList loadHistoryList(const QString &dataFolder)
{
    const QString path = historyFilePath(dataFolder);
    if (!QFileInfo::exists(path))
        return {};
    QFile file;
    QString reason;
    if (!openRegularForReading(file, path, &reason)) {
        HistoryList failed;
        failed.ok = false;
        failed.error = reason;
        return failed;
    }
    HistoryList list = readHistoryList(&file);
    if (file.error() != QFileDevice::NoError) {
        list.ok = false;
        list.error = file.errorString();
    }
    return list;
}

} // namespace narute
