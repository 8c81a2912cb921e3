#include "extract/controlchars.h"
#include "extract/layoutaparser.h"
#include "extract/layoutbcparser.h"

#include <QFile>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

QString fixture(const char *name)
{
    QFile file(QStringLiteral(NARUTE_TEST_DATA_DIR "/extract/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(ControlCharacters, OnlyTabCrAndLfStay)
{
    const struct
    {
        QString value;
        QString kept;
    } cases[] = {
        {u"山田商店"_s, u"山田商店"_s},
        {u"山田\u007f商店"_s, u"山田商店"_s},
        {QString(u"\u0000A\u0001B\u001bC\u001f"_s), u"ABC"_s},
        {u"a\u0080b\u009fc\u00a0d"_s, u"abc\u00a0d"_s}, // C1 controls go, a no-break space stays
        {u"\t行1\r\n行2\n"_s, u"\t行1\r\n行2\n"_s},
        {u"\u007f"_s, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(dropControlCharacters(c.value), c.kept);
    }
}

// A DEL or an escape on a page never reaches a value, in either layout.
TEST(ControlCharacters, ReadersDropThemFromEveryValue)
{
    QString pageA = fixture("layout_a.html");
    pageA.replace(u"創業百年の老舗です。"_s, u"創業\u007f百年の\u001b[2J老舗です。"_s);
    pageA.replace(u"株式会社山田商店"_s, u"\u007f株式会社山田商店\u0007"_s);
    const PageContent a = Get_Data_Main(pageA, u"http://dir.test"_s, PageKind::Result);
    ASSERT_FALSE(a.entries.isEmpty());
    EXPECT_EQ(a.entries[0].values.name, u"株式会社山田商店"_s);
    EXPECT_EQ(a.entries[0].values.memo, u"創業百年の[2J老舗です。"_s);

    QString pageB = fixture("layout_b.html");
    // Written raw or as character references: both go.
    pageB.replace(u"ランチ営業あり"_s, u"ランチ\u007f営業&#1;あ&#x7F;り"_s);
    const PageContent b = Get_Data_Main2(pageB, u"http://dir.test"_s);
    ASSERT_FALSE(b.entries.isEmpty());
    EXPECT_EQ(b.entries[0].values.memo, u"ランチ営業あり"_s);
    EXPECT_EQ(b.entries[0].values.name, u"株式会社 青空\n 食堂"_s); // the line break stays for the line rules
}
