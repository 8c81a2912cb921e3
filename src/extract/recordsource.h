#pragma once

#include "listingrecord.h"

#include <QList>
#include <QString>

#include <functional>

namespace narute {

// The records of a run handed over one by one, in the order they were kept:
// from a list in memory, or read back from where they were kept on disk. A
// source can be read more than once.
class RecordSource
{
public:
    // Takes one record; false stops the reading.
    using Visitor = std::function<bool(const RecData &record)>;
    // Hands every record to visit; false when visit stopped it or the
    // records could not be read (reason then says why).
    using Reader = std::function<bool(const Visitor &visit, QString *reason)>;

    RecordSource() = default;
    // A list in memory.
    RecordSource(QList<RecData> records); // NOLINT(google-explicit-constructor): a list is a source
    explicit RecordSource(Reader reader) : m_reader(std::move(reader)) {}

    bool forEach(const Visitor &visit, QString *reason = nullptr) const;

private:
    Reader m_reader;
};

} // namespace narute
