#pragma once

#include <QString>

#include <vector>

class QSqlError;

namespace narute {

// Key hashes go to the server as one bigint[] parameter, written as an
// array literal of their signed bit patterns: hashes[from, to).
QString bigintArray(const std::vector<quint64> &hashes, size_t from, size_t to);
QString bigintArray(const std::vector<quint64> &hashes);

// The server's own words for a failure, else the driver's.
QString sqlReason(const QSqlError &error);

} // namespace narute
