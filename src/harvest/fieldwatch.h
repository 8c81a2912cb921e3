#pragma once

#include "extract/pagecontent.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace narute {

// Watches what the readers give, field by field, over a run: a field that
// the earlier pages filled for most entries and that a page of ten or more
// entries gives for none is a field the reader no longer finds, most likely
// because the service changed its page layout, not because the listings
// lack it.
class FieldWatch
{
public:
    enum WatchedField { Name, Phone, Address };

    // Takes one page's entries; returns the field the page lost, if any.
    // Pages that lose a field do not count towards what is usual.
    std::optional<WatchedField> lostField(const QList<PageEntry> &entries);

    // "名称", "電話番号", "住所".
    static QString fieldName(WatchedField field);

private:
    static constexpr int kFields = 3;
    qint64 m_entries = 0;
    std::array<qint64, kFields> m_filled{};
};

} // namespace narute
