/*
 * Copies the text while skipping each span from "<!--" through the next "-->".
 */
#include "delcomme.h"

namespace narute {

QString DelComme(QStringView text)
{
    static constexpr QStringView kOpen = u"<!--";
    static constexpr QStringView kClose = u"-->";

    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(kOpen, from);
        if (open < 0) {
            out.append(text.sliced(from));
            break;
        }
        out.append(text.sliced(from, open - from));
        const qsizetype close = text.indexOf(kClose, open);
        // With no close, everything from the open on is dropped.
        if (close < 0)
            break;
        // For "<!-->" the close is found 2 characters after the open, so copying resumes right
        // after the ">".
        from = close + kClose.size();
    }
    return out;
}

} // namespace narute
