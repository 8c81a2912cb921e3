/*
 * Hands a run's records to a visitor, either from a list shared by every read or through a
 * supplied reader.
 */
#include "recordsource.h"

#include <memory>

namespace narute {

RecordSource::RecordSource(QList<RecData> records)
{
    // Copies of the reader share the one list, so the source can be read again; the reason pointer
    // goes unused because a list in memory cannot fail.
    auto list = std::make_shared<const QList<RecData>>(std::move(records));
    m_reader = [list](const Visitor &visit, QString *) {
        for (const RecData &record : *list)
            if (!visit(record))
                return false;
        return true;
    };
}

bool RecordSource::forEach(const Visitor &visit, QString *reason) const
{
    // A default-constructed source visits nothing and returns true, and a null reason is swapped
    // for a local one, so the reader always receives a valid pointer.
    QString ignored;
    return !m_reader || m_reader(visit, reason ? reason : &ignored);
}

} // namespace narute
