/*
 * Folds text into one comparable form and uses it to decide whether the municipality filter finds
 * a row by its name or its reading.
 */
#include "readingmatch.h"

namespace narute {
namespace {

constexpr char16_t kFirstHiragana = u'\u3041'; // ぁ
constexpr char16_t kLastHiragana = u'\u3096';  // ゖ
constexpr char16_t kKatakanaOffset = 0x60;      // ぁ U+3041 to ァ U+30A1

} // namespace

QString foldReading(const QString &text)
{
    const QString wide = text.normalized(QString::NormalizationForm_KC);
    QString out;
    out.reserve(wide.size());
    for (QChar c : wide) {
        if (c.isSpace())
            continue;
        const char16_t u = c.unicode();
        // The hiragana block up to ゖ maps one-for-one onto katakana by adding 0x60; for example か
        // U+304B becomes カ U+30AB.
        if (u >= kFirstHiragana && u <= kLastHiragana)
            out.append(QChar(char16_t(u + kKatakanaOffset)));
        else
            out.append(c.toLower());
    }
    return out;
}

bool matchesNameOrReading(const QString &name, const QString &reading, const QString &typed)
{
    const QString wanted = foldReading(typed);
    // A filter that is empty or only blanks folds to empty and finds every row.
    if (wanted.isEmpty())
        return true;
    return foldReading(name).contains(wanted) || foldReading(reading).contains(wanted);
}

} // namespace narute
