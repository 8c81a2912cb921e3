#pragma once

#include "extract/listingrecord.h"
#include "listingkeys.h"
#include "io/filewriteresult.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace narute {

// The customer-file entry a listing matched: the file as the user named it
// and the line the entry starts on (0-based).
struct ExclusionMatch
{
    QString file;
    qsizetype line = 0;
};

// The businesses of one or more customer files (existing customers, those
// who asked not to be contacted), held in memory. A listing matches an entry
// that shares any key with it: a phone or fax number, the name with the
// address, or a mail address (the rules of ListingKeys).
class ExclusionList
{
public:
    // Reads one more file. On failure nothing of it is added and the result
    // says which file and why.
    FileWriteResult addFile(const QString &path);

    // The first entry, in the order the files were added, that the listing
    // matches.
    std::optional<ExclusionMatch> match(const RecData &listing) const;
    std::optional<ExclusionMatch> match(const ListingKeys &keys) const;

    const QStringList &files() const { return m_files; }
    // Entries with at least one key, over all files.
    qsizetype entryCount() const { return m_entries; }

private:
    struct Source
    {
        qsizetype file = 0;
        qsizetype line = 0;
    };

    QStringList m_files;
    QHash<quint64, Source> m_keys;
    qsizetype m_entries = 0;
};

} // namespace narute
