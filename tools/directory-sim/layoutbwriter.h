#pragma once

#include "directory-sim/business.h"
#include "directory-sim/listpage.h"

#include <QString>

namespace narute::sim {

// Layout B, the layout modes A and B read: every entry in a normalResultsBox
// block, fields as paragraphs with small headers, line types as text marks,
// the pager inside the bottom navigation. Values may carry line breaks and
// blanks around them and "&nbsp;" in addresses, as a reader of this layout
// cleans them away.
class LayoutBWriter
{
public:
    static QString resultPage(const ListPage &page);
    static QString block(const Business &b, const QString &groupUrl);

    // Paragraphs layout C shares with this layout.
    static QString memoBox(const Business &b);
    static QString phoneParagraph(const Business &b);
    static QString urlParagraph(const Business &b);
    static QString mailParagraph(const Business &b);
    // A stable either/or per entry, for the variants of the markup.
    static bool variant(const Business &b, int which);
};

} // namespace narute::sim
