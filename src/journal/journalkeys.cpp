/*
 * Packs keys into one byte buffer as entries with a size prefix, and unpacks them on demand. Each
 * entry is a native-endian 32-bit head holding the byte size, with the top bit marking UTF-16
 * text, followed by the bytes. forEach walks the heads in order and builds a QString for each
 * entry, either from UTF-8 or by copying the UTF-16 units.
 */
#include "journalkeys.h"

#include <cstring>

namespace narute {
namespace {

// The head of a key: its size in bytes, the top bit set for text.
constexpr quint32 kTextBit = 0x80000000u;

} // namespace

void JournalKeys::appendEntry(bool text, const char *data, qsizetype size)
{
    // Sizes must stay below 2^31 bytes so that they do not reach the text bit. A 6-byte UTF-8 key
    // gets the head 6; a 3-character text key gets 0x80000006.
    const quint32 head = quint32(size) | (text ? kTextBit : 0u);
    m_bytes.append(reinterpret_cast<const char *>(&head), sizeof head);
    m_bytes.append(data, size);
    ++m_count;
}

void JournalKeys::appendUtf8(QByteArrayView utf8)
{
    appendEntry(false, utf8.data(), utf8.size());
}

void JournalKeys::appendText(QStringView text)
{
    appendEntry(true, reinterpret_cast<const char *>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
}

void JournalKeys::append(const JournalKeys &other)
{
    // Entries mark their own length, so appending the other buffer and adding its count merges
    // both sets in order.
    m_bytes.append(other.m_bytes);
    m_count += other.m_count;
}

void JournalKeys::forEach(const std::function<void(const QString &key)> &visit) const
{
    const char *at = m_bytes.constData();
    const char *end = at + m_bytes.size();
    // Stops when fewer than four bytes remain. Each entry's size is assumed to fit the rest of the
    // buffer, as appendEntry wrote it.
    while (end - at >= qsizetype(sizeof(quint32))) {
        quint32 head = 0;
        std::memcpy(&head, at, sizeof head);
        at += sizeof head;
        const qsizetype size = qsizetype(head & ~kTextBit);
        if (head & kTextBit) {
            // The size counts bytes, so halving it gives the number of UTF-16 units.
            QString text(size / qsizetype(sizeof(char16_t)), Qt::Uninitialized);
            std::memcpy(text.data(), at, size);
            visit(text);
        } else {
            visit(QString::fromUtf8(at, size));
        }
        at += size;
    }
}

} // namespace narute
