#pragma once

#include "extract/listingrecord.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace narute {

// What identifies a business across runs and files. Phone and fax numbers
// share one kind: a "Fax兼用" line is both, so a number seen as a phone in one
// place and as a fax in another is the same line.
enum class KeyKind : char16_t {
    Number = 1,
    NameAddress = 2,
    Mail = 3,
};

// The normalised keys of one listing or one customer-file entry. Two of them
// are the same business when any key of one equals the same kind of key of
// the other.
struct ListingKeys
{
    QStringList numbers;
    // Normalised name and normalised address joined with U+001F; empty unless
    // both are there (a name alone or an address alone names no business).
    QString nameAddress;
    QStringList mails;

    bool isEmpty() const { return numbers.isEmpty() && nameAddress.isEmpty() && mails.isEmpty(); }

    // One 64-bit hash per key (see keyHash), no repeats.
    std::vector<quint64> hashes() const;
};

// FNV-1a over the kind and the UTF-16 code units of the normalised key. The
// store keeps these values on disk: a change here, or in the normalisation,
// needs a new schema version (see rekeyStore).
quint64 keyHash(KeyKind kind, QStringView key);

// Address parts (prefecture, municipality, street, or one whole address)
// normalised and joined; a part that already starts with what came before it
// replaces it, so "東京都" + "東京都千代田区1-2" is not doubled. The joined
// address then has its notations unified (matchkey::unifyAddressNotation).
QString joinAddress(const QStringList &parts);

// The keys of a listing: phone and fax numbers, name with prefecture +
// municipality + street, and every address of the mail field.
ListingKeys keysOf(const RecData &listing);

// The keys of an entry given by its parts, as a customer file holds them.
ListingKeys keysOf(QStringView name, const QStringList &addressParts, const QStringList &numbers,
                   const QStringList &mailFields);

} // namespace narute
