#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>

namespace narute {

// Duplicate keys read from a journal, one after another in one buffer: a
// continuation reads some hundred thousand of them before its first
// request, and making a string of each there would cost more than the rest
// of the reading. Whoever puts them back makes their text, on its own
// thread. A key is kept as the UTF-8 the journal holds or, the rare key the
// general reader made, as its text.
class JournalKeys
{
public:
    void appendUtf8(QByteArrayView utf8);
    void appendText(QStringView text);
    void append(const JournalKeys &other);

    qsizetype size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // Each key's text, in the order they came.
    void forEach(const std::function<void(const QString &key)> &visit) const;

    bool operator==(const JournalKeys &) const = default;

private:
    void appendEntry(bool text, const char *data, qsizetype size);

    QByteArray m_bytes; // each key: its kind and size, then its bytes
    qsizetype m_count = 0;
};

} // namespace narute
