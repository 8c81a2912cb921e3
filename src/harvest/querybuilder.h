#pragma once

#include <QString>
#include <QStringView>

namespace narute {

// Half-width characters that would break a query or a CSV line ("," "'" "*"
// "%" "&" "=" "+" "(" ")" "?" "|" "<" ">") become their full-width forms.
QString widenSearchWord(QString word);

// Abbreviated company forms ("（株）", "㈱", ...) written out in full.
QString expandCompanyForms(QString word);

// The first result page of an industry category in one area.
QString industryQueryUrl(const QString &baseAddress, const QString &areaValue, const QString &categoryId);

// The first result page of a keyword or name search in one area.
QString keywordQueryUrl(const QString &baseAddress, const QString &areaValue, const QString &searchWord);

} // namespace narute
