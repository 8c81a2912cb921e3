#include "exclusionlist.h"

#include "exclusionfile.h"

namespace narute {

StoreResult ExclusionList::addFile(const QString &path)
{
    const ExclusionFileRead read = readExclusionFile(path);
    if (!read.status.ok)
        return read.status;
    const qsizetype file = m_files.size();
    m_files.append(path);
    for (const ExclusionEntry &entry : read.entries) {
        for (const quint64 hash : entry.keys.hashes()) {
            if (!m_keys.contains(hash))
                m_keys.insert(hash, Source{file, entry.line});
        }
    }
    m_entries += read.entries.size();
    return read.status;
}

std::optional<ExclusionMatch> ExclusionList::match(const RecData &listing) const
{
    if (m_keys.isEmpty())
        return std::nullopt;
    return match(keysOf(listing));
}

std::optional<ExclusionMatch> ExclusionList::match(const ListingKeys &keys) const
{
    std::optional<Source> first;
    for (const quint64 hash : keys.hashes()) {
        const auto it = m_keys.constFind(hash);
        if (it == m_keys.cend())
            continue;
        if (!first || it->file < first->file || (it->file == first->file && it->line < first->line))
            first = *it;
    }
    if (!first)
        return std::nullopt;
    return ExclusionMatch{m_files[first->file], first->line};
}

} // namespace narute
