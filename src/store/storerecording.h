#pragma once

#include "extract/listingrecord.h"
#include "io/filewriteresult.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

class QSqlDatabase;

namespace narute {

// Writes a batch of saved listings, one at a time as they come, inside the
// caller's write transaction. `saved` must be exactly the keys the database
// holds (see syncKeyMirror). A listing with a key already there is the one
// saved before: it keeps its first date and run, and only its new keys are
// added to it. Any other listing is added with its keys. On failure the
// caller rolls back; the result carries no path.
class SavedListingWriter
{
public:
    SavedListingWriter(QSqlDatabase &db, QString runStart, QString firstSaved, const QSet<quint64> &saved);
    ~SavedListingWriter();
    SavedListingWriter(const SavedListingWriter &) = delete;
    SavedListingWriter &operator=(const SavedListingWriter &) = delete;

    // False when the statements cannot be made; error says why.
    bool prepare();
    // False once writing failed; error says why.
    bool add(const RecData &listing);
    const FileWriteResult &error() const;
    // The keys added, in order.
    const std::vector<quint64> &added() const { return m_added; }

private:
    class Statements;
    std::unique_ptr<Statements> m_sql;
    QString m_runStart;
    QString m_firstSaved;
    const QSet<quint64> &m_saved;
    QHash<quint64, qint64> m_addedNow; // this batch's keys and their listings
    std::vector<quint64> m_added;
};

} // namespace narute
