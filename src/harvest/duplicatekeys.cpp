/*
 * Keeps each key's text in append-only blocks and finds keys through an open-addressing table of
 * 32-bit hashes with linear probing. insert() appends the joined parts to the current block first,
 * then probes from the slot that the hash's top bits choose: a slot with equal hash and equal text
 * rolls the block back, and an empty slot records the new key. grow() doubles the table before it
 * passes half full and re-places every occupied slot.
 */
#include "duplicatekeys.h"

#include <QHashFunctions>

#include <utility>

namespace narute {
namespace {

constexpr qsizetype kBlockSize = 1 << 15; // characters

} // namespace

bool DuplicateKeys::insert(std::initializer_list<QStringView> parts)
{
    qsizetype length = 0;
    for (const QStringView part : parts)
        length += part.size();
    // The key is written before the lookup so it can be compared as one view; on a duplicate,
    // truncate() at the end of the loop undoes the write.
    QString &block = blockFor(length);
    const qsizetype start = block.size();
    for (const QStringView part : parts)
        block.append(part);
    const QStringView key = QStringView(block).sliced(start);
    const quint32 hash = quint32(qHash(key) >> 32);

    // Example: with 64 slots, the 33rd key gives 2*33 = 66 > 64, so the table grows to 128 first.
    // The first insert, with no slots at all, grows the table to 64.
    if (2 * (m_keys.size() + 1) > m_slots.size())
        grow();
    const size_t mask = m_slots.size() - 1;
    for (size_t i = home(hash);; i = (i + 1) & mask) {
        Slot &slot = m_slots[i];
        if (slot.key == 0) {
            // The index is the last block's because blockFor() always hands out the back block.
            m_keys.push_back({quint32(m_blocks.size() - 1), quint32(start), length});
            slot = {hash, quint32(m_keys.size())};
            return true;
        }
        if (slot.hash == hash && text(m_keys[slot.key - 1]) == key) {
            block.truncate(start);
            return false;
        }
    }
}

// The block the next key goes to; a block is never enlarged, so the text of
// earlier keys is never copied.
QString &DuplicateKeys::blockFor(qsizetype length)
{
    // Example: a block holding 32760 of 32768 characters cannot take a 10-character key, so a new
    // block starts; a key longer than kBlockSize gets a block of its own length.
    if (m_blocks.empty() || m_blocks.back().size() + length > m_blocks.back().capacity()) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(qMax(kBlockSize, length));
    }
    return m_blocks.back();
}

QStringView DuplicateKeys::text(const Key &key) const
{
    return QStringView(m_blocks[key.block]).sliced(key.start, key.length);
}

void DuplicateKeys::place(Slot slot)
{
    const size_t mask = m_slots.size() - 1;
    size_t i = home(slot.hash);
    // No text comparison is needed because the slot's key is known to be absent, and the half-full
    // rule guarantees a free slot.
    while (m_slots[i].key != 0)
        i = (i + 1) & mask;
    m_slots[i] = slot;
}

void DuplicateKeys::grow()
{
    std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(size_t(1) << ++m_bits));
    // Growing from 0 bits would give only 2 slots, so the table starts at 64.
    if (m_bits < 6) {
        m_bits = 6;
        m_slots.resize(size_t(1) << m_bits);
    }
    for (const Slot &slot : old) {
        if (slot.key != 0)
            place(slot);
    }
}

} // namespace narute
