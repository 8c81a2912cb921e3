#include "layoutaparser.h"

#include "fieldcleanup.h"
#include "pagescan.h"
#include "contactrows.h"

using namespace Qt::StringLiterals;

namespace narute {
namespace {

constexpr QStringView kBlockStart07 = u"<div class=\"box-shop-07\">";
constexpr QStringView kBlockStart08 = u"<div class=\"box-shop-08\">";
constexpr QStringView kBlockEnd = u"<ul class=\"list-status-01\">";
constexpr QStringView kTitleStart = u"target=\"_blank\">";
constexpr QStringView kTitleEnd = u"</a></h2";
constexpr QStringView kImageBox = u"<div class=\"image\">";
constexpr QStringView kImageBoxEnd = u"</div>";
constexpr QStringView kParagraph = u"<p>";
constexpr QStringView kParagraphEnd = u"</p>";
constexpr QStringView kAddressHeader = u"<th>住所</th>";
constexpr QStringView kPostalCell = u"<td>〒";
constexpr QStringView kPostalEnd = u"\u3000";
constexpr QStringView kMapButton = u"btn_map_01.gif";
constexpr QStringView kShopLink = u"<a href=\"/shop/";
constexpr QStringView kCell = u"<td>";
constexpr QStringView kCellEnd = u"</td>";

constexpr ContactMarkers kContacts{
    u"<td><a href=\"/guide/phonemark.html",
    u"<th>TEL</th>",
    u"</td>",
    u"<td>",
    u"<th>URL</th>",
    u"<th>E-mail</th>",
    u"<td>",
    u"</td>",
    {{
        {u"icon_teltype-delegate_01.gif", LineKind::Main},
        {u"icon_teltype-faxonly_01.gif", LineKind::FaxOnly},
        {u"icon_teltype-faxcombined_01.gif", LineKind::PhoneAndFax},
        {u"icon_teltype-sharp_01.gif", LineKind::SharpDial},
        {u"icon_teltype-q2_01.gif", LineKind::DialQ2},
    }},
};

class LayoutA final : public LayoutReader
{
public:
    QString tag() const override { return u"F01_RBX_APP_MAIN(Get_Data_Main)"_s; }
    bool cleaned() const override { return false; }
    GroupWalk groupWalk() const override { return GroupWalk::LayoutA; }

    BlockSpan nextBlock(QStringView page, qsizetype from) const override
    {
        // Blocks of the 07 kind come first: an 08 block is read only once no
        // 07 block remains further on.
        qsizetype s = text::find(page, kBlockStart07, from);
        qsizetype length = kBlockStart07.size();
        if (s == text::kNotFound) {
            s = text::find(page, kBlockStart08, from);
            length = kBlockStart08.size();
        }
        if (s == text::kNotFound)
            return {};
        const qsizetype start = s + length;
        return {start, text::find(page, kBlockEnd, start)};
    }

    bool readEntry(const BlockScan &block, ListingValues &v, QString &checkpoint) const override
    {
        checkpoint = u"6"_s;
        const qsizetype n1 = block.find(kTitleStart, 0);
        if (!BlockScan::found(n1))
            return false;
        const qsizetype n2 = block.find(kTitleEnd, n1);
        if (!BlockScan::found(n2))
            return false;
        v.name = block.between(n1, kTitleStart, n2);
        qsizetype q = n2;

        checkpoint = u"7"_s;
        const qsizetype image = block.find(kImageBox, q);
        if (BlockScan::found(image))
            q = block.find(kImageBoxEnd, image + kImageBox.size());
        const qsizetype a = block.find(kParagraph, q);
        if (BlockScan::found(a)) {
            const qsizetype b = block.find(kParagraphEnd, q);
            if (BlockScan::found(b))
                v.memo = cleanup::memo(block.between(a, kParagraph, b));
        }

        checkpoint = u"8"_s;
        readAddress(block, v, q);

        readContactRows(block, kContacts, v, q, checkpoint);
        return true;
    }

private:
    static void readAddress(const BlockScan &block, ListingValues &v, qsizetype &q)
    {
        const qsizetype h = block.find(kAddressHeader, q);
        if (!BlockScan::found(h))
            return;
        q = h;
        // The address runs to the shop link when a map button follows it,
        // otherwise to the end of the cell.
        auto addressEnd = [&](qsizetype mapFrom) {
            return BlockScan::found(block.find(kMapButton, mapFrom)) ? block.find(kShopLink, h)
                                                                     : block.find(kCellEnd, h);
        };
        const qsizetype z = block.find(kPostalCell, h);
        if (BlockScan::found(z)) {
            const qsizetype w = block.find(kPostalEnd, z);
            if (!BlockScan::found(w))
                return;
            v.postalCode = block.between(z, kPostalCell, w);
            const qsizetype start = w + 1;
            const qsizetype end = addressEnd(start);
            if (BlockScan::found(end)) {
                v.address = block.slice(start, end);
                q = end;
            }
            return;
        }
        const qsizetype d = block.find(kCell, h);
        if (!BlockScan::found(d))
            return;
        const qsizetype end = addressEnd(d);
        if (BlockScan::found(end)) {
            v.address = block.between(d, kCell, end);
            q = end;
        }
    }
};

} // namespace

QString Get_Data_Main(RunContext &context, QStringView page, int &counter, const QString &prefecture,
                      const QString &city, const QString &searchWord)
{
    static const LayoutA layout;
    return scanPage(layout, context, page, counter, prefecture, city, searchWord);
}

} // namespace narute
