/*
 * Checks that decodeCharacterReferences turns only the five named references (&amp;, &lt;, &gt;,
 * &quot;, &apos;) and well-formed decimal or hex references into characters. Every other ampersand
 * text is left exactly as written. The second test checks that the layout B reader applies this
 * decoding to the values it cuts from a fixture page.
 */
#include "extract/charrefs.h"
#include "extract/layoutbcparser.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

TEST(CharacterReferences, DecodesTheFiveNamedAndNumericOnesOnly)
{
    // Each case pairs text as written with the text after decoding. The &amp;lt; case shows that a
    // decoded ampersand is not decoded again, so the result keeps &lt;.
    const struct
    {
        QString written;
        QString decoded;
    } cases[] = {
        {u"A&amp;B商事"_s, u"A&B商事"_s},
        {u"&lt;b&gt; &quot;x&quot; &apos;y&apos;"_s, u"<b> \"x\" 'y'"_s},
        {u"&#134071;野家"_s, u"𠮷野家"_s},
        {u"&#x20BB7;&#X20bb7;&#00065;"_s, u"𠮷𠮷A"_s},
        {u"&amp;lt; once"_s, u"&lt; once"_s},
        {u"&&amp;&"_s, u"&&&"_s},
        // Left as written: &nbsp; and other names, no ";", no character.
        {u"a&nbsp;b &copy; &AMP;"_s, u"a&nbsp;b &copy; &AMP;"_s},
        {u"&#65 &#x41"_s, u"&#65 &#x41"_s},
        {u"&#0; &#xD800; &#xDFFF; &#x110000; &#99999999999; &#; &#x; &#12a;"_s,
         u"&#0; &#xD800; &#xDFFF; &#x110000; &#99999999999; &#; &#x; &#12a;"_s},
        {u"no references"_s, u"no references"_s},
        {u"&"_s, u"&"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decodeCharacterReferences(c.written), c.decoded) << c.written.toStdString();
}

// The reader decodes after its own rules: the address loses its "&nbsp;"
// first, so a written "&amp;nbsp;" stays the text "&nbsp;".
TEST(CharacterReferences, ReaderDecodesEveryValueAfterItsOwnRules)
{
    QFile file(QStringLiteral(NARUTE_TEST_DATA_DIR "/extract/layout_b.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString page = QString::fromUtf8(file.readAll());
    ASSERT_TRUE(page.contains(u"ビストロ・ABC"_s));
    // The fixture's second entry name gets a supplementary-plane decimal reference and an &amp;,
    // so entries[1] carries both.
    page.replace(u"ビストロ・ABC"_s, u"&#134071;野家 &amp; Co"_s);
    page.replace(u"大阪府大阪市北区梅田1-1"_s, u"大阪府大阪市北区梅田1&#x2d;1&nbsp;&amp;nbsp;"_s);

    const PageContent content = Get_Data_Main2(page, u"http://dir.test"_s);
    ASSERT_FALSE(content.failure);
    ASSERT_GE(content.entries.size(), 2);
    EXPECT_EQ(content.entries[1].values.name, u"𠮷野家 & Co"_s);
    // The hex reference &#x2d; becomes the hyphen in 1-1, and the written &amp;nbsp; decodes to
    // the one &nbsp; left at the end.
    EXPECT_EQ(content.entries[1].values.address, u"大阪府大阪市北区梅田1-1&nbsp;"_s);
}
