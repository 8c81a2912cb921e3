/*
 * Turns a listing or a customer-file entry into normalised keys (numbers, name with address, mail
 * addresses) and those keys into 64-bit FNV-1a hashes, the values the store compares and keeps.
 * keysOf normalises each part through matchkey and joinAddress and drops empty and repeated keys.
 * ListingKeys::hashes then hashes each key together with its kind and returns the hashes sorted,
 * each once.
 */
#include "listingkeys.h"

#include "matchnormalise.h"

#include <algorithm>

namespace narute {
namespace {

constexpr quint64 kFnvOffset = 14695981039346656037ULL;
constexpr quint64 kFnvPrime = 1099511628211ULL;
constexpr QChar kKeyPartSeparator = QChar(0x001F);

// Empty values are skipped, so a phone field with no digits adds no key, and a fax equal to the
// phone adds only one.
void addUnique(QStringList &list, const QString &value)
{
    if (!value.isEmpty() && !list.contains(value))
        list.append(value);
}

} // namespace

quint64 keyHash(KeyKind kind, QStringView key)
{
    quint64 hash = kFnvOffset;
    // Each UTF-16 unit is mixed as two bytes, low byte first, so 'a' (0x0061) mixes 0x61 and then
    // 0x00.
    auto mix = [&hash](char16_t unit) {
        hash ^= static_cast<quint64>(unit & 0xFF);
        hash *= kFnvPrime;
        hash ^= static_cast<quint64>(unit >> 8);
        hash *= kFnvPrime;
    };
    // The kind goes in before the text, so the same text as a number and as a mail hashes
    // differently.
    mix(static_cast<char16_t>(kind));
    for (const QChar c : key)
        mix(c.unicode());
    return hash;
}

std::vector<quint64> ListingKeys::hashes() const
{
    std::vector<quint64> out;
    out.reserve(static_cast<size_t>(numbers.size() + mails.size() + 1));
    for (const QString &n : numbers)
        out.push_back(keyHash(KeyKind::Number, n));
    if (!nameAddress.isEmpty())
        out.push_back(keyHash(KeyKind::NameAddress, nameAddress));
    for (const QString &m : mails)
        out.push_back(keyHash(KeyKind::Mail, m));
    // Sorting and then unique leave each hash once, in ascending order.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

QString joinAddress(const QStringList &parts)
{
    QString joined;
    for (const QString &part : parts) {
        const QString p = matchkey::normaliseName(part);
        // Every text starts with the empty string, so the first part always replaces, while an
        // empty later part changes nothing.
        if (p.startsWith(joined))
            joined = p;
        else
            joined += p;
    }
    // A block number may run across parts ("…一丁目" + "2番3号").
    return matchkey::unifyAddressNotation(joined);
}

ListingKeys keysOf(const RecData &listing)
{
    return keysOf(listing[FieldName],
                  {listing[FieldPrefecture], listing[FieldCity], listing[FieldStreet]},
                  {listing[FieldPhone], listing[FieldFax]}, {listing[FieldMail]});
}

ListingKeys keysOf(QStringView name, const QStringList &addressParts, const QStringList &numbers,
                   const QStringList &mailFields)
{
    ListingKeys keys;
    for (const QString &n : numbers)
        addUnique(keys.numbers, matchkey::normaliseNumber(n));
    const QString n = matchkey::normaliseName(name);
    const QString a = joinAddress(addressParts);
    if (!n.isEmpty() && !a.isEmpty())
        keys.nameAddress = n + kKeyPartSeparator + a;
    for (const QString &field : mailFields) {
        for (const QString &m : matchkey::mailAddresses(field))
            addUnique(keys.mails, m);
    }
    return keys;
}

} // namespace narute
