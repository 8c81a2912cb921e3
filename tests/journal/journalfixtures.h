/*
 * Builds the fixed values the journal tests write and then compare against. It provides a set of
 * search conditions with each field moved off its default, and a record that sets only the name,
 * phone and longitude fields. It also provides a run start built from those conditions, and a
 * finished-area entry whose total appears both in its caption text and in its count field.
 */
#pragma once

#include "journal/journalcodec.h"

#include <QStringList>

namespace narute::testing {

// Conditions with every field away from its default.
inline SearchConditions unusualConditions()
{
    SearchConditions c;
    c.mode = SearchMode::Keyword;
    c.keyword = QStringLiteral(" ラーメン,\"A&B\" ");
    c.companyName = QStringLiteral("𠮷野家");
    c.majorIndex = 7;
    c.middleName = QStringLiteral("飲食店");
    c.middleId = QStringLiteral("76");
    c.allMinors = false;
    c.minors = {{QStringLiteral("喫茶店"), QStringLiteral("767"), true}, {QStringLiteral("すし店"), QStringLiteral("764"), false}};
    c.selectedMinor = QStringLiteral("喫茶店");
    c.prefecture = QStringLiteral("東京都");
    c.cities = {{QStringLiteral("千代田区"), QStringLiteral("13101"), true}, {QStringLiteral("中央区"), QStringLiteral("13102"), false}};
    // Swapping column positions 0 and 11 and turning off output at position 3 gives a column
    // layout that a default one does not match.
    c.columns.swap(0, 11);
    c.columns.positions[3].output = false;
    c.columns.quote = true;
    c.withTitle = true;
    c.faxOnly = true;
    c.mailOnly = true;
    c.duplicateRule = DuplicateRule::SameNameAddress;
    c.highSpeed = true;
    c.netMode = NetMode::C;
    c.useProxy = true;
    c.proxy = QStringLiteral("proxy.example:8080");
    c.skipSaved = true;
    c.exclusionFiles = {QStringLiteral("/home/u/既存顧客.csv"), QStringLiteral("/home/u/配信停止.csv")};
    c.dupNormalised = true;
    c.fetchOnce = true;
    c.splitOverCap = true;
    c.politeRetry = true;
    return c;
}

// Phone and the last field default to empty, so two records made from different names differ only
// in the name field.
inline RecData record(const QString &name, const QString &phone = QString(), const QString &last = QString())
{
    RecData r;
    r[FieldName] = name;
    r[FieldPhone] = phone;
    r[FieldLongitude] = last;
    return r;
}

// With no argument, every start carries unusualConditions(). The run start text, output path and
// encoding are fixed, so a test can compare a read-back start to startOf() as a whole.
inline JournalStart startOf(const SearchConditions &conditions = unusualConditions())
{
    return JournalStart{QStringLiteral("2026/12/13 9:05:07"), conditions, QStringLiteral("/tmp/list.csv"),
                        QStringLiteral("utf8")};
}

// The total goes into the caption through %1 and into the last field. For example, areaDone(0, 0,
// 3) holds a caption ending in "件数:3件、【終了】" and a total of 3, so two calls with the same numbers
// compare equal.
inline JournalArea areaDone(int pass, int area, qint32 total)
{
    return JournalArea{{pass, area}, QStringLiteral("千代田区"), QStringLiteral("キーワード"), QStringLiteral("ラーメン"),
                       QStringLiteral("キーワード:ラーメン、地域:東京都千代田区、件数:%1件、【終了】").arg(total), total};
}

} // namespace narute::testing
