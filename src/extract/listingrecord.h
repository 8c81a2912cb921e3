#pragma once

#include <QString>

#include <array>

namespace narute {

// Field numbers of a listing record. The number is also the output column's
// field number and picks the column caption.
enum Field : int {
    FieldName = 0,      // 会社名
    FieldLineType = 1,  // 回線種別
    FieldPhone = 2,     // 電話番号
    FieldFax = 3,       // ＦＡＸ
    FieldPostal = 4,    // 郵便番号
    FieldPrefecture = 5,
    FieldCity = 6,
    FieldStreet = 7,    // 番地以下
    FieldUrl = 8,
    FieldMail = 9,
    FieldMemo = 10,
    FieldIndustry = 11,
    FieldLatitude = 12,
    FieldLongitude = 13,
};

inline constexpr int kFieldCount = 14;

// One business entry as it goes into a CSV line (Rec_Data).
struct RecData
{
    std::array<QString, kFieldCount> fields;

    QString &operator[](int field) { return fields[static_cast<size_t>(field)]; }
    const QString &operator[](int field) const { return fields[static_cast<size_t>(field)]; }

    bool operator==(const RecData &) const = default;
};

// The values a reader cuts out of one entry. The prefecture, municipality
// and industry of the record come from the query, not from the page.
struct ListingValues
{
    QString name;
    QString lineType;
    QString number;
    QString postalCode;
    QString address;
    QString url;
    QString mail;
    QString memo;

    // A block whose markers are all missing carries nothing of the business.
    bool allEmpty() const
    {
        return name.isEmpty() && lineType.isEmpty() && number.isEmpty() && postalCode.isEmpty()
            && address.isEmpty() && url.isEmpty() && mail.isEmpty() && memo.isEmpty();
    }

    bool operator==(const ListingValues &) const = default;
};

} // namespace narute
