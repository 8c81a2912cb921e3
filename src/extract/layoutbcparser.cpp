/*
 * Reads result pages of layout B and group pages of layout C with a single reader, LayoutBC, whose
 * differences sit in a Markers table. readPage drives the reader: nextBlock cuts the page into
 * entry blocks, readEntry cuts each block's values in a fixed order (title, memo, address, contact
 * rows), and readPager fills the next link and, for layout C, the group count. Get_Data_Main2 and
 * Get_Data_Main3 each keep one reader built over kLayoutB or kLayoutC.
 */
#include "layoutbcparser.h"

#include "contactrows.h"
#include "entrysteps.h"
#include "fieldcleanup.h"
#include "layoutreader.h"
#include "pagerlinks.h"
#include "readpage.h"

#include <array>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

constexpr text::Marker kTitleStart{u"target=\"_blank\">"};
constexpr text::Marker kTitleEnd{u"</a>"};
constexpr text::Marker kMemoBox{u"<div class=\"iconLinks\">"};
constexpr text::Marker kMemoBoxEnd{u"</div>"};

// Layouts B and C share these contact markers; the table maps each label found in a contact row to
// the line kind that row adds.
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
using EndMarkers = std::array<text::Marker, 3>;

// The markers in which layouts B and C differ.
struct Markers
{
    QStringView tag;
    text::Marker blockStart;
    text::Marker lastBlockEnd;  // empty: the last block runs to the end of the page
    text::Marker titleBox;      // empty: the title is searched from the block start
    entry::AddressMarkers address;
    // The address ends at the first of these found from its start.
    EndMarkers endsWithPostal;
    EndMarkers endsWithoutPostal;
    // The next link: the result pager of layout B, the group pager of C.
    void (*readPager)(QStringView page, const QString &baseAddress, PageContent &content);
};

constexpr QStringView kAddressHeader = u"<span class=\"inlineSmallHeader\">住所";

constexpr Markers kLayoutB{
    u"F01_RBX_APP_MAIN(Get_Data_Main2)",
    u"<div class=\"normalResultsBox\">",
    u"<div class=\"bottomNav\">",
    u"<h4 class=\"clearfix\">",
    {kAddressHeader, u"</span> 〒", u"\u3000", u"</span> "},
    EndMarkers{u" <a href=\"/shop/", u" </p>", u"</p>"},
    EndMarkers{u" <a href=", u"</p>"},
    [](QStringView page, const QString &baseAddress, PageContent &content) {
        // A result page of layout B carries no group count, so groupCount keeps its default of 0.
        content.nextLink = pager::nextResultLinkB(page, baseAddress);
    },
};

// Layout C has no last-block end and no title box, so its last block runs to the end of the page
// and its title is searched from the block start.
constexpr Markers kLayoutC{
    u"F01_RBX_APP_MAIN(Get_Data_Main3)",
    u"<h4><a href=\"/shop/",
    {},
    {},
    {kAddressHeader, u"〒", u"&nbsp;", u"</span>"},
    EndMarkers{u"&nbsp;<a href=", u"</p>"},
    EndMarkers{u"&nbsp;<a href=", u"</p>"},
    [](QStringView page, const QString &baseAddress, PageContent &content) {
        content.groupCount = pager::groupCount(page, pager::kGroupPagerC);
        content.nextLink = pager::groupNextLink(page, pager::kGroupPagerC, baseAddress);
    },
};

class LayoutBC final : public LayoutReader
{
public:
    // m is only a reference; kLayoutB and kLayoutC are namespace-scope constants with static
    // storage, so it stays valid for the reader's whole life.
    explicit LayoutBC(const Markers &markers) : m(markers) {}

    QString tag() const override { return m.tag.toString(); }
    bool cleaned() const override { return true; }

    // start lies just past the marker, and end is the next block's marker, so the caller's from =
    // end lands on that marker and the next search finds it again. lastBlockEnd is consulted only
    // for the last block; if it is also missing, end stays kNotFound and the block runs to the end
    // of the page.
    BlockSpan nextBlock(QStringView page, qsizetype from) const override
    {
        const qsizetype marker = text::find(page, m.blockStart, from);
        if (marker == text::kNotFound)
            return {};
        const qsizetype start = marker + m.blockStart.size();
        qsizetype end = text::find(page, m.blockStart, start);
        if (end == text::kNotFound && !m.lastBlockEnd.isEmpty())
            end = text::find(page, m.lastBlockEnd, start);
        return {start, end};
    }

    void readEntry(const BlockScan &block, ListingValues &v) const override
    {
        // Without a title box, or without a title, the entry returns with its values empty.
        qsizetype titleFrom = 0;
        if (!m.titleBox.isEmpty()) {
            const qsizetype box = block.find(m.titleBox, 0);
            if (!BlockScan::found(box))
                return;
            titleFrom = box + m.titleBox.size();
        }
        qsizetype cursor = 0;
        if (!entry::readTitle(block, titleFrom, kTitleStart, kTitleEnd, v, cursor))
            return;
        // Without a memo box, cursor stays just past the title; with one, it moves to the box's
        // end so that readParagraph reads the first paragraph after the box.
        atCheckpoint(u"7"_s, [&] {
            // Only a memo box holds a memo: its first paragraph after the box.
            const qsizetype box = block.find(kMemoBox, cursor);
            if (BlockScan::found(box)) {
                cursor = block.find(kMemoBoxEnd, box + kMemoBox.size());
                entry::readParagraph(block, v, cursor);
            }
        });
        atCheckpoint(u"8"_s, [&] {
            // The lambda ignores its first argument; whether a postal code was found picks which
            // end list is searched from `from`.
            auto addressEnd = [this, &block](qsizetype, qsizetype from, bool withPostal) {
                return firstFound(block, withPostal ? m.endsWithPostal : m.endsWithoutPostal, from);
            };
            entry::readAddress(block, m.address, addressEnd, v, cursor);
            v.address = cleanup::address(v.address);
        });
        // Contact rows are read from wherever the address stage left cursor.
        readContactRows(block, kContacts, v, cursor);
    }

    void readPager(QStringView page, const QString &baseAddress, PageContent &content) const override
    {
        m.readPager(page, baseAddress, content);
    }

private:
    // The list order is the priority, not the page position: for layout B with a postal code, " <a
    // href=\"/shop/" wins whenever it occurs after from, even when " </p>" comes earlier. Empty
    // slots are skipped, and kNotFound comes back when no marker is found.
    static qsizetype firstFound(const BlockScan &block, const EndMarkers &markers, qsizetype from)
    {
        for (const text::Marker &marker : markers) {
            if (marker.isEmpty())
                continue;
            const qsizetype at = block.find(marker, from);
            if (BlockScan::found(at))
                return at;
        }
        return text::kNotFound;
    }

    const Markers &m;
};

} // namespace

PageContent Get_Data_Main2(QStringView page, const QString &baseAddress)
{
    // Built on the first call and shared by every later call.
    static const LayoutBC layout(kLayoutB);
    return readPage(layout, page, baseAddress);
}

PageContent Get_Data_Main3(QStringView page, const QString &baseAddress)
{
    static const LayoutBC layout(kLayoutC);
    return readPage(layout, page, baseAddress);
}

} // namespace narute
