/*
 * Turns key hashes into PostgreSQL array literals and picks the text that describes a database
 * failure.
 */
#include "sharedsql.h"

#include <QSqlError>

using namespace Qt::StringLiterals;

namespace narute {

QString bigintArray(const std::vector<quint64> &hashes, size_t from, size_t to)
{
    QString text = u"{"_s;
    for (size_t i = from; i < to; ++i) {
        if (i > from)
            text += u',';
        // Cast to signed so each value fits a bigint: 0xFFFFFFFFFFFFFFFF is written -1, and
        // readers turn it back with quint64(toLongLong()).
        text += QString::number(qint64(hashes[i]));
    }
    return text + u'}';
}

QString bigintArray(const std::vector<quint64> &hashes)
{
    return bigintArray(hashes, 0, hashes.size());
}

QString sqlReason(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

} // namespace narute
