#include "historylist.h"

#include "historyentry.h"
#include "historyfile.h"
#include "net/cp932.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTime>

#include <optional>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// "yyyy/MM/dd HH:mm:ss" from the forms a date may be written in: hours,
// months and days with or without a leading zero, and a bare date for
// midnight. Anything else is shown as it stands.
QString displayDate(const QString &text)
{
    const QStringList parts = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 2)
        return text;
    const QDate date = QDate::fromString(parts[0], u"yyyy/M/d"_s);
    const QTime time = parts.size() == 2 ? QTime::fromString(parts[1], u"H:m:s"_s) : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return text;
    return date.toString(u"yyyy/MM/dd"_s) + u' ' + time.toString(u"HH:mm:ss"_s);
}

// The cells of a line, or nothing when it is blank or too short. The ","
// after the last field ends the line; it does not open another field.
std::optional<QStringList> cellsOfLine(const QString &line)
{
    if (line.trimmed().isEmpty())
        return std::nullopt;
    QStringList fields = line.split(u',');
    if (line.endsWith(u','))
        fields.removeLast();
    if (fields.size() < kHistoryOldFieldCount)
        return std::nullopt;

    QStringList cells = fields.mid(0, kHistoryOldFieldCount);
    cells[3] = displayDate(cells[3]);
    cells[4] = displayDate(cells[4]);
    cells[5] += u"件"_s;
    cells.append(fields.size() >= kHistoryFieldCount ? fields[kHistoryFieldCount - 1] : u"0"_s);
    return cells;
}

} // namespace

HistoryList readHistoryList(QIODevice *device)
{
    HistoryList list;
    const QString text = cp932::decode(device->readAll());
    static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
    int number = 0;
    for (const QString &line : text.split(lineBreak)) {
        auto cells = cellsOfLine(line);
        if (!cells)
            continue;
        ++number;
        list.rows.prepend({QString::number(number).rightJustified(3, u' '), std::move(*cells)});
    }
    return list;
}

HistoryList loadHistoryList(const QString &dataFolder)
{
    QFile file(historyFilePath(dataFolder));
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {{}, false, file.errorString()};
    HistoryList list = readHistoryList(&file);
    if (file.error() != QFileDevice::NoError) {
        list.ok = false;
        list.error = file.errorString();
    }
    return list;
}

} // namespace narute
