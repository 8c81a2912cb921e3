#include "layoutbcparser.h"

#include "fieldcleanup.h"
#include "pagescan.h"
#include "contactrows.h"

#include <array>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

constexpr QStringView kTitleStart = u"target=\"_blank\">";
constexpr QStringView kTitleEnd = u"</a>";
constexpr QStringView kMemoBox = u"<div class=\"iconLinks\">";
constexpr QStringView kMemoBoxEnd = u"</div>";
constexpr QStringView kParagraph = u"<p>";
constexpr QStringView kParagraphEnd = u"</p>";
constexpr QStringView kAddressHeader = u"<span class=\"inlineSmallHeader\">住所";

constexpr ContactMarkers kContacts{
    u"<a href=\"/guide/phonemark.html",
    u"<span class=\"inlineSmallHeader\">TEL</span>",
    u"</p>",
    u"</span>",
    u"<span class=\"inlineSmallHeader\">URL</span>",
    u"<span class=\"inlineSmallHeader\">EMAIL</span>",
    u"</span>",
    u"</ br>",
    {{
        {u"(代)", LineKind::Main},
        {u"F専", LineKind::FaxOnly},
        {u"F兼", LineKind::PhoneAndFax},
        {u"(＃)", LineKind::SharpDial},
        {u"Ｑ２", LineKind::DialQ2},
    }},
};

// Alternative end markers, tried in order; unused slots stay empty.
using EndMarkers = std::array<QStringView, 3>;

// The markers in which layouts B and C differ.
struct Markers
{
    QStringView blockStart;
    QStringView lastBlockEnd;        // empty: the last block runs to the end of the page
    QStringView titleBox;            // empty: the title is searched from the block start
    QStringView postalMark;
    QStringView postalEnd;
    EndMarkers endsWithPostal;
    QStringView addressStartWithoutPostal;
    EndMarkers endsWithoutPostal;
};

constexpr Markers kLayoutB{
    u"<div class=\"normalResultsBox\">",
    u"<div class=\"bottomNav\">",
    u"<h4 class=\"clearfix\">",
    u"</span> 〒",
    u"\u3000",
    EndMarkers{u" <a href=\"/shop/", u" </p>", u"</p>"},
    u"</span> ",
    EndMarkers{u" <a href=", u"</p>"},
};

constexpr Markers kLayoutC{
    u"<h4><a href=\"/shop/",
    {},
    {},
    u"〒",
    u"&nbsp;",
    EndMarkers{u"&nbsp;<a href=", u"</p>"},
    u"</span>",
    EndMarkers{u"&nbsp;<a href=", u"</p>"},
};

class LayoutBC final : public LayoutReader
{
public:
    LayoutBC(const Markers &markers, QString tag) : m(markers), m_tag(std::move(tag)) {}

    QString tag() const override { return m_tag; }
    bool cleaned() const override { return true; }
    GroupWalk groupWalk() const override { return GroupWalk::LayoutC; }

    BlockSpan nextBlock(QStringView page, qsizetype from) const override
    {
        const qsizetype s = text::find(page, m.blockStart, from);
        if (s == text::kNotFound)
            return {};
        const qsizetype start = s + m.blockStart.size();
        qsizetype end = text::find(page, m.blockStart, start);
        if (end == text::kNotFound && !m.lastBlockEnd.isEmpty())
            end = text::find(page, m.lastBlockEnd, start);
        return {start, end};
    }

    bool readEntry(const BlockScan &block, ListingValues &v, QString &checkpoint) const override
    {
        checkpoint = u"6"_s;
        qsizetype titleFrom = 0;
        if (!m.titleBox.isEmpty()) {
            const qsizetype box = block.find(m.titleBox, 0);
            if (!BlockScan::found(box))
                return false;
            titleFrom = box + m.titleBox.size();
        }
        const qsizetype n1 = block.find(kTitleStart, titleFrom);
        if (!BlockScan::found(n1))
            return false;
        const qsizetype n2 = block.find(kTitleEnd, n1);
        if (!BlockScan::found(n2))
            return false;
        v.name = block.between(n1, kTitleStart, n2);
        qsizetype q = n2;

        checkpoint = u"7"_s;
        const qsizetype box = block.find(kMemoBox, q);
        if (BlockScan::found(box)) {
            q = block.find(kMemoBoxEnd, box + kMemoBox.size());
            const qsizetype a = block.find(kParagraph, q);
            if (BlockScan::found(a)) {
                const qsizetype b = block.find(kParagraphEnd, q);
                if (BlockScan::found(b))
                    v.memo = cleanup::memo(block.between(a, kParagraph, b));
            }
        }

        checkpoint = u"8"_s;
        readAddress(block, v, q);

        readContactRows(block, kContacts, v, q, checkpoint);
        return true;
    }

private:
    static qsizetype firstFound(const BlockScan &block, const EndMarkers &markers, qsizetype from)
    {
        for (QStringView marker : markers) {
            if (marker.isEmpty())
                continue;
            const qsizetype at = block.find(marker, from);
            if (BlockScan::found(at))
                return at;
        }
        return text::kNotFound;
    }

    void readAddress(const BlockScan &block, ListingValues &v, qsizetype &q) const
    {
        const qsizetype h = block.find(kAddressHeader, q);
        if (!BlockScan::found(h))
            return;
        q = h;
        const qsizetype z = block.find(m.postalMark, h);
        if (BlockScan::found(z)) {
            const qsizetype w = block.find(m.postalEnd, z);
            if (!BlockScan::found(w))
                return;
            v.postalCode = block.between(z, m.postalMark, w);
            const qsizetype start = w + m.postalEnd.size();
            const qsizetype end = firstFound(block, m.endsWithPostal, start);
            if (BlockScan::found(end)) {
                v.address = cleanup::address(block.slice(start, end));
                q = end;
            }
            return;
        }
        const qsizetype s = block.find(m.addressStartWithoutPostal, h);
        if (!BlockScan::found(s))
            return;
        const qsizetype end = firstFound(block, m.endsWithoutPostal, s);
        if (BlockScan::found(end)) {
            v.address = cleanup::address(block.between(s, m.addressStartWithoutPostal, end));
            q = end;
        }
    }

    const Markers &m;
    QString m_tag;
};

} // namespace

QString Get_Data_Main2(RunContext &context, QStringView page, int &counter, const QString &prefecture,
                       const QString &city, const QString &searchWord)
{
    static const LayoutBC layout(kLayoutB, u"F01_RBX_APP_MAIN(Get_Data_Main2)"_s);
    return scanPage(layout, context, page, counter, prefecture, city, searchWord);
}

QString Get_Data_Main3(RunContext &context, QStringView page, int &counter, const QString &prefecture,
                       const QString &city, const QString &searchWord)
{
    static const LayoutBC layout(kLayoutC, u"F01_RBX_APP_MAIN(Get_Data_Main3)"_s);
    return scanPage(layout, context, page, counter, prefecture, city, searchWord);
}

} // namespace narute
