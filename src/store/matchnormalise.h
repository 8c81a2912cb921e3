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

// One e-mail address NFKC-folded, trimmed and lower-cased.
QString normaliseMail(QStringView mail);

// The addresses of a mail field (several joined with ";", or with ",", "、"
// or blanks in a customer file), normalised; parts without an "@" between a
// local part and a domain are left out.
QStringList mailAddresses(QStringView field);

} // namespace narute::matchkey
