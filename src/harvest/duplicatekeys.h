#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <vector>

namespace narute {

// The keys of the records kept so far in one run (Dup_Key_List). A key
// counts as present only when the identical key was kept before; a key that
// merely lies inside a longer earlier key is new.
//
// A run may keep a hundred thousand records, and a key should cost about as
// much at the end of a run as at its start: the key texts fill blocks that
// never move once written, and a small open-addressing table of their
// hashes finds a key in about one step. A key's place in the table comes
// from the top bits of its hash, so the table keeps the keys in hash order
// and doubling it moves them front to back instead of all over memory.
class DuplicateKeys
{
public:
    // Records the key made of the parts joined together; false when it was
    // already there.
    bool insert(std::initializer_list<QStringView> parts);
    qsizetype size() const { return qsizetype(m_keys.size()); }
    // The i-th key kept, in the order they came.
    QStringView at(qsizetype i) const { return text(m_keys[size_t(i)]); }

private:
    struct Key
    {
        quint32 block;
        quint32 start;
        qsizetype length;
    };
    // The top half of the key's hash, which places the key and passes over
    // most other keys without reading their text, and the key's number.
    struct Slot
    {
        quint32 hash = 0;
        quint32 key = 0;  // 1 + index into m_keys; 0: free
    };

    QString &blockFor(qsizetype length);
    QStringView text(const Key &key) const;
    size_t home(quint32 hash) const { return hash >> (32 - m_bits); }
    // Puts a key that is not in the table yet into its first free slot.
    void place(Slot slot);
    void grow();

    std::vector<QString> m_blocks;
    std::vector<Key> m_keys;    // in the order they came
    std::vector<Slot> m_slots;  // 2^m_bits of them, at most half full
    int m_bits = 0;
};

} // namespace narute
