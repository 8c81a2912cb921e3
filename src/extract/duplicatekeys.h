#pragma once

#include <QSet>
#include <QString>

namespace narute {

// The keys of the records kept so far in one run (Dup_Key_List). A key
// counts as present only when the identical key was kept before; a key that
// merely lies inside a longer earlier key is new.
class DuplicateKeys
{
public:
    // Records the key; false when it was already there.
    bool insert(const QString &key)
    {
        const auto before = m_keys.size();
        m_keys.insert(key);
        return m_keys.size() != before;
    }
    bool contains(const QString &key) const { return m_keys.contains(key); }
    void clear() { m_keys.clear(); }
    qsizetype size() const { return m_keys.size(); }

private:
    QSet<QString> m_keys;
};

} // namespace narute
