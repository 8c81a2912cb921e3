#include "fieldwatch.h"

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Fewer entries than this say too little: a short last page may well hold
// only listings without a phone number.
constexpr qint64 kEnoughEntries = 10;

const QString &valueOf(const ListingValues &values, int field)
{
    switch (field) {
    case FieldWatch::Name: return values.name;
    case FieldWatch::Phone: return values.number;
    default: return values.address;
    }
}

} // namespace

std::optional<FieldWatch::WatchedField> FieldWatch::lostField(const QList<PageEntry> &entries)
{
    qint64 count = 0;
    std::array<qint64, kFields> filled{};
    for (const PageEntry &entry : entries) {
        // Group listings and blocks without any value carry no fields.
        if (entry.isGroup() || entry.values.allEmpty())
            continue;
        ++count;
        for (int f = 0; f < kFields; ++f)
            filled[size_t(f)] += valueOf(entry.values, f).isEmpty() ? 0 : 1;
    }
    if (count >= kEnoughEntries && m_entries >= kEnoughEntries) {
        for (int f = 0; f < kFields; ++f) {
            if (filled[size_t(f)] == 0 && m_filled[size_t(f)] * 2 > m_entries)
                return WatchedField(f);
        }
    }
    m_entries += count;
    for (int f = 0; f < kFields; ++f)
        m_filled[size_t(f)] += filled[size_t(f)];
    return std::nullopt;
}

QString FieldWatch::fieldName(WatchedField field)
{
    switch (field) {
    case Name: return u"名称"_s;
    case Phone: return u"電話番号"_s;
    case Address: return u"住所"_s;
    }
    return QString();
}

} // namespace narute
