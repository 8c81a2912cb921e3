/*
 * Checks DelComme, which cuts every <!-- ... --> span out of a string. An unclosed comment runs to
 * the end of the text, "<!-->" closes at once, and the first "-->" ends a comment, so comments do
 * not nest.
 */
#include "extract/delcomme.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

TEST(DelComme, RemovesComments)
{
    struct Case { QString in; QString out; };
    const Case cases[] = {
        {u"no comments"_s, u"no comments"_s},
        {u"a<!-- x -->b"_s, u"ab"_s},
        {u"a<!-- never closed"_s, u"a"_s},
        {u"<!-- whole -->"_s, u""_s},
        {u"<!-- one --><!-- two -->z"_s, u"z"_s},
        {u"a<!-->b"_s, u"ab"_s},                       // "<!--" followed by ">" closes at once
        {u"a<!-- <!-- inner --> b -->c"_s, u"a b -->c"_s}, // no nesting
        {u""_s, u""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(DelComme(c.in), c.out);
    }
}
