/*
 * Checks FieldWatch, which is fed a run's result pages one at a time and names a field that the
 * latest page lacks although the earlier pages mostly gave it. Each case feeds its earlier pages
 * to a fresh watch, each of which must report nothing, then compares the report for the last page.
 */
#include "harvest/fieldwatch.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// n entries with a name, and a phone number and an address where asked.
QList<PageEntry> page(int n, bool phone, bool address, int groups = 0)
{
    QList<PageEntry> entries;
    for (int i = 0; i < n; ++i) {
        PageEntry e;
        e.values.name = u"店"_s + QString::number(i);
        e.values.number = phone ? u"03-0000-0000"_s : QString();
        e.values.address = address ? u"東京都千代田区1-1"_s : QString();
        entries << e;
    }
    // Group entries carry only a group URL and no values, so they lengthen the list without adding
    // fields; the case with five of them shows they do not make a nine-entry page long.
    for (int i = 0; i < groups; ++i) {
        PageEntry g;
        g.groupUrl = u"http://d/result/group.html?gid=1"_s;
        entries << g;
    }
    return entries;
}

} // namespace

TEST(FieldWatch, AFieldIsLostOnlyWhereEarlierPagesGaveItForMost)
{
    struct Case {
        const char *what;
        QList<QList<PageEntry>> earlier;
        QList<PageEntry> last;
        std::optional<FieldWatch::WatchedField> lost;
    };
    // From these cases a page of ten entries is long enough to judge and one of nine is not; in
    // the seldom case, 20 of 40 earlier entries had a phone, which is not most, so nothing is
    // lost.
    const Case cases[] = {
        {"address gone from a full page", {page(50, true, true)}, page(50, true, false), FieldWatch::Address},
        {"phone gone", {page(10, true, true)}, page(10, false, true), FieldWatch::Phone},
        {"the first page of a run has nothing to compare", {}, page(50, false, false), std::nullopt},
        {"earlier pages too short to tell", {page(9, true, true)}, page(50, true, false), std::nullopt},
        {"a short page tells nothing", {page(50, true, true)}, page(9, true, false), std::nullopt},
        {"group listings do not make a page long", {page(50, true, true)}, page(9, true, false, 5), std::nullopt},
        {"a field the run seldom had", {page(20, false, true), page(20, true, true)}, page(20, false, true),
         std::nullopt},
        {"one entry with the field is enough", {page(50, true, true)}, page(19, true, false) + page(1, true, true),
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new watch per case, so no earlier case's pages count toward this one.
        FieldWatch watch;
        for (const QList<PageEntry> &earlier : c.earlier)
            ASSERT_FALSE(watch.lostField(earlier));
        EXPECT_EQ(watch.lostField(c.last), c.lost);
    }
    // fieldName gives the display name of a watched field.
    EXPECT_EQ(FieldWatch::fieldName(FieldWatch::Address), u"住所"_s);
}
