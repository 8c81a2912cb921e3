#pragma once

#include <QString>
#include <QStringView>

// Clean-up rules applied to a value as it is cut out of a listing.
namespace narute {

// The text without any CR or LF character.
QString DltCRLF(QStringView text);

// The text without leading and trailing blanks (ASCII spaces and tabs). An
// ideographic space is text, not a blank.
QString trimBlanks(QStringView text);

namespace cleanup {

// Phone number: every "<b>" and "</b>" removed.
QString phone(QStringView cell);

// Home page: the broken forms the service publishes ("hhttp://", "http:///",
// "httpwww", ...) mended, several addresses separated by "、".
QString url(QStringView cell);

// E-mail: several addresses separated by ";".
QString mail(QStringView cell);

// Memo: empty when the paragraph holds a link.
QString memo(QStringView paragraph);

// Address of layouts B and C: every "&nbsp;" removed.
QString address(QStringView cell);

} // namespace cleanup
} // namespace narute
