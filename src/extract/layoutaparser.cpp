/*
 * Reads pages of layout A. LayoutA tells readPage how to find entry blocks, how to read each entry
 * and where the pager links are. Get_Data_Main picks one of two static readers by page kind. Each
 * entry reads, on one cursor, the title, then the memo (checkpoint 7), the address (checkpoint 8)
 * and finally the contact rows. Result pages give only the next link; group pages also give the
 * group count.
 */
#include "layoutaparser.h"

#include "contactrows.h"
#include "entrysteps.h"
#include "layoutreader.h"
#include "pagerlinks.h"
#include "readpage.h"

using namespace Qt::StringLiterals;

namespace narute {
namespace {

constexpr text::Marker kBlockStart07{u"<div class=\"box-shop-07\">"};
constexpr text::Marker kBlockStart08{u"<div class=\"box-shop-08\">"};
constexpr text::Marker kBlockEnd{u"<ul class=\"list-status-01\">"};
constexpr text::Marker kTitleStart{u"target=\"_blank\">"};
constexpr text::Marker kTitleEnd{u"</a></h2"};
constexpr text::Marker kImageBox{u"<div class=\"image\">"};
constexpr text::Marker kImageBoxEnd{u"</div>"};
// The postal code lies between "<td>〒" and an ideographic space; with no postal mark, the address
// follows "<td>".
constexpr entry::AddressMarkers kAddress{u"<th>住所</th>", u"<td>〒", u"\u3000", u"<td>"};
constexpr text::Marker kMapButton{u"btn_map_01.gif"};
constexpr text::Marker kShopLink{u"<a href=\"/shop/"};
constexpr text::Marker kCellEnd{u"</td>"};

// A number ends at "</td>", and an unmarked one starts after the last "<td>" before that end; URL
// and mail values lie between "<td>" and "</td>".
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
    explicit LayoutA(PageKind kind) : m_kind(kind) {}

    QString tag() const override { return u"F01_RBX_APP_MAIN(Get_Data_Main)"_s; }
    // Not cleaned, so Add_Listing stores the values of this layout as they were cut.
    bool cleaned() const override { return false; }

    BlockSpan nextBlock(QStringView page, qsizetype from) const override
    {
        // Blocks of the 07 kind come first: an 08 block is read only once no
        // 07 block remains further on.
        qsizetype marker = text::find(page, kBlockStart07, from);
        qsizetype length = kBlockStart07.size();
        // An 07 block further on is chosen even over an earlier 08 block: from 0, with an 08 block
        // at 100 and an 07 block at 500, the block at 500 is read.
        if (marker == text::kNotFound) {
            marker = text::find(page, kBlockStart08, from);
            length = kBlockStart08.size();
        }
        if (marker == text::kNotFound)
            return {};
        // The block starts after the marker, so the div tag is not part of it.
        const qsizetype start = marker + length;
        return {start, text::find(page, kBlockEnd, start)};
    }

    void readEntry(const BlockScan &block, ListingValues &v) const override
    {
        qsizetype cursor = 0;
        if (!entry::readTitle(block, 0, kTitleStart, kTitleEnd, v, cursor))
            return;
        atCheckpoint(u"7"_s, [&] {
            // The memo is the first paragraph after the title, or after the
            // image box when there is one.
            const qsizetype image = block.find(kImageBox, cursor);
            if (BlockScan::found(image))
                cursor = block.find(kImageBoxEnd, image + kImageBox.size());
            entry::readParagraph(block, v, cursor);
        });
        atCheckpoint(u"8"_s, [&] {
            // The address runs to the shop link when a map button follows its
            // start, otherwise to the end of the cell; both from the header.
            auto addressEnd = [&block](qsizetype header, qsizetype from, bool) {
                // The map button is looked for from the address start, while either end is
                // searched from the header.
                return BlockScan::found(block.find(kMapButton, from)) ? block.find(kShopLink, header)
                                                                      : block.find(kCellEnd, header);
            };
            entry::readAddress(block, kAddress, addressEnd, v, cursor);
        });
        // Contact rows go on from the address end, or from wherever the cursor stopped.
        readContactRows(block, kContacts, v, cursor);
    }

    void readPager(QStringView page, const QString &baseAddress, PageContent &content) const override
    {
        if (m_kind == PageKind::Result) {
            content.nextLink = pager::nextResultLinkA(page, baseAddress);
        } else {
            content.groupCount = pager::groupCount(page, pager::kGroupPagerA);
            content.nextLink = pager::groupNextLink(page, pager::kGroupPagerA, baseAddress);
        }
    }

private:
    PageKind m_kind;
};

} // namespace

PageContent Get_Data_Main(QStringView page, const QString &baseAddress, PageKind kind)
{
    // Both readers are built on the first call and shared by every later page.
    static const LayoutA resultPages(PageKind::Result);
    static const LayoutA groupPages(PageKind::Group);
    return readPage(kind == PageKind::Result ? resultPages : groupPages, page, baseAddress);
}

} // namespace narute
