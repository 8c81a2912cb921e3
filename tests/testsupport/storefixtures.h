#pragma once

// Listings as runs save them, for the tests and benchmarks of the store of
// saved listings.

#include "extract/listingrecord.h"
#include "store/savedlistingstore.h"

#include <QString>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

// A listing as the acceptance step stores it, in 東京都千代田区.
inline narute::RecData savedListing(const QString &name, const QString &phone, const QString &street,
                                    const QString &mail = {}, const QString &fax = {})
{
    narute::RecData rec;
    rec[narute::FieldName] = name;
    rec[narute::FieldPhone] = phone;
    rec[narute::FieldFax] = fax;
    rec[narute::FieldPrefecture] = u"東京都"_s;
    rec[narute::FieldCity] = u"千代田区"_s;
    rec[narute::FieldStreet] = street;
    rec[narute::FieldMail] = mail;
    return rec;
}

// Listing i of batch b (1 to 9): its own name, number and street.
inline narute::RecData numberedListing(int b, int i)
{
    const QString tag = QString::number(b) + u'-' + QString::number(i);
    return savedListing(u"商店"_s + tag, u'0' + QString::number(b) + u'-' + QString::number(i).rightJustified(8, u'0'),
                        u"丸の内"_s + tag);
}

// Saved listings as runs save them, and a store filled with them, for the
// benchmarks of the store and of the window's start-up.
namespace narute::bench {

using namespace Qt::StringLiterals;

inline const QString kCities[] = {u"千代田区"_s, u"中央区"_s, u"港区"_s, u"新宿区"_s, u"渋谷区"_s};

// Listing i as a run saves it: every listing a name, number and street;
// every third a mail address, every seventh a fax line instead of a phone.
inline RecData listing(int i)
{
    const QString n = QString::number(i);
    const QString number = u"0"_s + QString::number(3 + i % 7) + u'-' + QString::number(i / 10000).rightJustified(4, u'0')
        + u'-' + QString::number(i % 10000).rightJustified(4, u'0');
    RecData rec;
    rec[FieldName] = u"株式会社テスト商店"_s + n;
    rec[FieldLineType] = i % 7 == 0 ? u"Fax兼用"_s : u"代表"_s;
    rec[i % 7 == 0 ? FieldFax : FieldPhone] = number;
    rec[FieldPostal] = u"100-0001"_s;
    rec[FieldPrefecture] = u"東京都"_s;
    rec[FieldCity] = kCities[i % 5];
    rec[FieldStreet] = u"丸の内"_s + QString::number(i % 9 + 1) + u'-' + n;
    rec[FieldUrl] = u"http://shop"_s + n + u".example.jp/"_s;
    if (i % 3 == 0)
        rec[FieldMail] = u"info"_s + n + u"@shop.example.jp"_s;
    return rec;
}

inline std::vector<RecData> listings(int from, int count)
{
    std::vector<RecData> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = from; i < from + count; ++i)
        out.push_back(listing(i));
    return out;
}

// Fills the store in folder with listings 0 to count - 1, recorded as runs
// of 100,000; false when the store cannot be opened or written.
inline bool fillStore(const QString &folder, int count)
{
    constexpr int kRun = 100000;
    SavedListingStore store;
    if (!store.open(folder).ok)
        return false;
    for (int from = 0; from < count; from += kRun) {
        if (!store.record(listings(from, std::min(kRun, count - from)), u"2026/01/01 09:00:00"_s).ok)
            return false;
    }
    return true;
}

} // namespace narute::bench
