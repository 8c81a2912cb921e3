#include "exclusionlist.h"

#include "exclusionfile.h"

namespace narute {

FileWriteResult ExclusionList::addFile(const QString &path)
{
    // The file's keys on their own first: a file that fails halfway adds
    // nothing.
    QHash<quint64, qsizetype> lines;
    qsizetype entries = 0;
    const FileWriteResult read = readExclusionFile(path, [&lines, &entries](const ListingKeys &keys, qsizetype line) {
        ++entries;
        // Rows come in file order: the first line with a key is where it stands.
        for (const quint64 hash : keys.hashes()) {
            if (!lines.contains(hash))
                lines.insert(hash, line);
        }
    });
    if (!read.ok)
        return read;
    const qsizetype file = m_files.size();
    m_files.append(path);
    m_keys.reserve(m_keys.size() + lines.size());
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        if (!m_keys.contains(it.key()))
            m_keys.insert(it.key(), Source{file, it.value()});
    }
    m_entries += entries;
    return read;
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
