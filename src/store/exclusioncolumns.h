#pragma once

#include "csvtable.h"

#include <QList>

namespace narute {

// Where the values that identify a business stand in a customer file.
struct ExclusionColumns
{
    // The first row holds captions, not a business.
    bool header = false;
    // Phone and fax columns alike (a number is one key kind).
    QList<int> numbers;
    int name = -1;
    // Address columns in the order they join: prefecture, municipality, then
    // the street or whole-address columns.
    QList<int> addressParts;
    QList<int> mails;

    // A number or mail column, or a name together with an address.
    bool usable() const
    {
        return !numbers.isEmpty() || !mails.isEmpty() || (name >= 0 && !addressParts.isEmpty());
    }
};

// Finds the columns by the captions of the first row ("会社名", "電話番号",
// "ＦＡＸ", "都道府県", "市区町村", "番地以下", "メール", and the usual
// variants such as 社名, TEL, FAX, 住所, 所在地, E-mail, メールアドレス; full and
// half width, case and a trailing number ignored); when no caption is
// known, by content: columns mostly of phone numbers or of mail addresses,
// an address column (mostly starting with a prefecture, or a prefecture
// column with the municipality and street after it) and then the leftmost
// other text column as the name.
ExclusionColumns findExclusionColumns(const QList<CsvRow> &rows);

} // namespace narute
