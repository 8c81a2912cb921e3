#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Spelling variants a business is written with in the directory, in a
// customer file or in an old export, folded to one form so that the same
// business compares equal.
namespace narute::matchkey {

// The digits of a telephone or fax number, full-width digits included;
// everything else is dropped. A number written with the country code
// ("+81 3-1234-5678") becomes its national form ("0312345678").
QString normaliseNumber(QStringView number);

// A name or an address: NFKC-folded (full and half width alike), case-folded,
// without blanks, without the company forms the query builder expands
// (株式会社, （株）, ㈱, 有限会社, （有）, ㈲, 社団法人, （社）, 財団法人, （財）,
// wherever they stand), and with every hyphen, dash, minus and long-vowel
// look-alike written as "-". The marks are unified, never dropped, so
// "1-2-3" stays apart from "1-23"; the kanji 一 is not a dash.
QString normaliseText(QStringView text);

// A business name as the matching keys hold it: normaliseText, and without
// the abbreviated kana company forms of bank and ledger notation ("カ)" and
// "ユ)" leading, "(カ" and "(ユ" trailing, "(カ)" and "(ユ)" anywhere). The
// run's duplicate rule keeps normaliseText alone.
QString normaliseName(QStringView text);

// An address as the matching keys hold it, from a text normaliseName already
// folded (the parts of an address joined): the notations of one place
// unified:
// - the old and new forms of a few characters (澤/沢, 濱/浜, 齋/斎, 邊/邉/辺,
//   髙/高, 﨑/崎), ヶ/ヵ/ケ and 之/ノ;
// - 大字 and 字 dropped where they open a locality (at the start, or after
//   都道府県, 市区町村 or 郡);
// - a block number written with 丁目, 番地, 番 and 号, kanji numerals or
//   not, written as the hyphenated chain: 「一丁目２番３号」 is "1-2-3". A
//   number alone keeps its mark ("3丁目" stays apart from "3番地"), and
//   kanji numerals elsewhere stay as they are (九段, 三番町).
QString unifyAddressNotation(const QString &folded);

// One e-mail address NFKC-folded, trimmed and lower-cased.
QString normaliseMail(QStringView mail);

// The addresses of a mail field (several joined with ";", or with ",", "、"
// or blanks in a customer file), normalised; parts without an "@" between a
// local part and a domain are left out.
QStringList mailAddresses(QStringView field);

} // namespace narute::matchkey
