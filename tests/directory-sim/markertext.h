#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Text helpers of the test's page reader: marker search (Latin letters in
// any case), cuts, and the clean-up rules for values.
namespace narute::simtest::markers {

// First marker at or after from; -1 when absent or when from is -1.
qsizetype find(const QString &text, const QString &marker, qsizetype from);
// Start of the last marker that ends before pos.
qsizetype lastBefore(const QString &text, const QString &marker, qsizetype pos);
QString cut(const QString &text, qsizetype from, qsizetype to);
// Line breaks removed, blanks and tabs trimmed.
QString clean(QString value);
QString repairUrl(QString url);
QString mailValue(QString mail);
// The line type word from the five marks, tested on the whole block.
QString lineType(const QString &block, const QStringList &marks);
// The group link of a block marked "複数掲載あり", or empty.
QString groupLink(const QString &block);

// Blocks between a start marker and an end found by endOf.
template <typename EndOf>
QList<QString> blocks(const QString &page, const QStringList &starts, EndOf endOf)
{
    QList<QString> out;
    qsizetype p = 0;
    while (p >= 0) {
        qsizetype s = -1;
        qsizetype len = 0;
        for (const QString &start : starts) {
            s = find(page, start, p);
            len = start.size();
            if (s >= 0)
                break;
        }
        if (s < 0)
            break;
        const qsizetype begin = s + len;
        const qsizetype e = endOf(begin);
        out.append(e < 0 ? page.mid(begin) : cut(page, begin, e));
        p = e;
    }
    return out;
}

} // namespace narute::simtest::markers
