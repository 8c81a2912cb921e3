#pragma once

#include <QString>
#include <QStringList>

namespace narute {

inline constexpr int kHistoryFieldCount = 22;
// Entries written before the industry scope was recorded have one field less.
inline constexpr int kHistoryOldFieldCount = 21;

// One line of RBX_REKI.Rek: what was searched, where, when, with which
// result, and the search and output settings to restore it from. Every
// field is text, as the file holds it.
struct HistoryEntry
{
    QString kind;       // 0 種別: search mode label, empty before the first area
    QString conditions; // 1 条件: categories or search term, "|" between them
    QString prefecture; // 2 都道府県
    QString startTime;  // 3 開始日時, "yyyy/MM/dd H:mm:ss"
    QString endTime;    // 4 終了日時
    QString count;      // 5 件数
    QString result;     // 6 結果
    QString TypeID;     // 7 "0" industry, "1" keyword, "2" name
    QString Key;        // 8 search term (modes 1, 2)
    QString GyoDai;     // 9 index in the major-category box (mode 0)
    QString GyoChu;     // 10 middle category (mode 0)
    QString GyoSho;     // 11 selected minor category (mode 0)
    QString Todo;       // 12 prefecture again
    QString Shiku;      // 13 municipalities, "|" between them
    QString ColTag;     // 14 field of each output position, "|" between them
    QString ColOutPut;  // 15 "1"/"0" per output position, "|" between them
    QString ColView;    // 16 header line option
    QString ColDoble;   // 17 quoting option
    QString ColFax;     // 18 fax-only filter
    QString ColMail;    // 19 mail-only filter
    QString ChkData;    // 20 duplicate rule "0", "1", "2"
    QString ChkGyo;     // 21 industry scope: "1" all, "0" chosen

    // The 22 fields in file order.
    QStringList fields() const;

    // Fields in file order; missing ones stay empty, extra ones are ignored.
    static HistoryEntry fromFields(const QStringList &fields);

    // Every field followed by "," (no line break). A "," inside a field is
    // written as "，" and line breaks are dropped, so no value can shift the
    // fields of the line or split it.
    QString toLine() const;

    bool operator==(const HistoryEntry &) const = default;
};

} // namespace narute
