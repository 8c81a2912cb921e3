/*
 * Checks the per-field cleanup functions on hand-written values. These cover URL repair, mail and
 * phone markup removal, the memo and address rules, DltCRLF, and the colon-joined words that
 * LineTypeWord builds from line kinds.
 */
#include "extract/fieldcleanup.h"
#include "extract/linetype.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

TEST(FieldCleanup, UrlRepair)
{
    struct Case { QString in; QString out; };
    // Only lowercase "http" is repaired, so HTTPWWW stays as written. A <br /> between two URLs
    // becomes 、, and a trailing <br /> is dropped.
    const Case cases[] = {
        {u"hhttp://a.jp/"_s, u"http://a.jp/"_s},
        {u"http:///a.jp/"_s, u"http://a.jp/"_s},
        {u"http//a.jp/"_s, u"http://a.jp/"_s},
        {u"http://:a.jp/"_s, u"http://a.jp/"_s},
        {u"http::a.jp"_s, u"http:a.jp"_s},
        {u"httpwww.a.jp"_s, u"http://www.a.jp"_s},
        {u"http://a.jp/<br />http://b.jp/"_s, u"http://a.jp/、http://b.jp/"_s},
        {u"http://a.jp/<br />"_s, u"http://a.jp/"_s},
        {u"HTTPWWW.a.jp"_s, u"HTTPWWW.a.jp"_s}, // case-sensitive
        {u""_s, u""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(cleanup::url(c.in), c.out);
    }
}

TEST(FieldCleanup, MailPhoneMemoAddress)
{
    // Each <br /> separating addresses becomes ";", and a trailing one leaves no empty address
    // behind.
    EXPECT_EQ(cleanup::mail(u"a@x.jp<br />b@x.jp<br />"_s), u"a@x.jp;b@x.jp"_s);
    EXPECT_EQ(cleanup::mail(u""_s), u""_s);
    EXPECT_EQ(cleanup::phone(u"<b>03</b>-1234-<b>5678</b>"_s), u"03-1234-5678"_s);
    EXPECT_EQ(cleanup::memo(u"美味しい店"_s), u"美味しい店"_s);
    // A memo holding a link is dropped whole rather than stripped of its tag.
    EXPECT_EQ(cleanup::memo(u"詳しくは<a href=\"/x\">こちら</a>"_s), u""_s);
    // Each &nbsp; is removed outright, not turned into a space.
    EXPECT_EQ(cleanup::address(u"千代田区&nbsp;1-1&nbsp;"_s), u"千代田区1-1"_s);
}

TEST(FieldCleanup, DltCRLF)
{
    EXPECT_EQ(DltCRLF(u"\r\n\r\n"_s), u""_s);
    EXPECT_EQ(DltCRLF(u""_s), u""_s);
    // Each CR and LF is removed on its own with nothing put in its place; the space before d is
    // the one already in the input.
    EXPECT_EQ(DltCRLF(u"a\rb\nc\r\n d"_s), u"abc d"_s);
}

TEST(LineType, WordsInKindOrder)
{
    LineTypeWord main;
    main.add(LineKind::Main);
    main.add(LineKind::PhoneAndFax);
    // Words are joined with a colon, with none before the first or after the last.
    EXPECT_EQ(main.text(), u"代表:Fax兼用"_s);

    LineTypeWord all;
    for (auto k : {LineKind::Main, LineKind::FaxOnly, LineKind::PhoneAndFax, LineKind::SharpDial, LineKind::DialQ2})
        all.add(k);
    EXPECT_EQ(all.text(), u"代表:FAX専用:Fax兼用:＃ダイヤル:ダイヤルＱ２"_s);

    LineTypeWord q2;
    q2.add(LineKind::DialQ2);
    // A single kind gives its word alone, with no separator.
    EXPECT_EQ(q2.text(), u"ダイヤルＱ２"_s);
}
