/*
 * Reads the contact part of an entry: line type, phone number, home page and mail, each found from
 * a cursor shared with the earlier steps. readContactRows takes them in that order, and the URL
 * and mail steps run under checkpoints 11 and 12 so that a failed cut names them. Each step
 * returns without setting its value when a marker is not found.
 */
#include "contactrows.h"

#include "fieldcleanup.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

constexpr text::Marker kLinkEnd{u"</a>"};
constexpr text::Marker kMailLink{u"<a href=\"mailto:"};
constexpr text::Marker kMailLinkEnd{u"\"  onclick=\"openMail"};

// The value of a header row, when the row is there.
std::optional<QString> headedValue(const BlockScan &block, const ContactMarkers &m, const text::Marker &header,
                                   qsizetype &cursor)
{
    const qsizetype row = block.find(header, cursor);
    if (!BlockScan::found(row))
        return std::nullopt;
    // The cursor moves to the header even when its value turns out to be missing.
    cursor = row;
    const qsizetype value = block.find(m.valueStart, row);
    if (!BlockScan::found(value))
        return std::nullopt;
    const qsizetype valueEnd = block.find(m.valueEnd, row);
    if (!BlockScan::found(valueEnd))
        return std::nullopt;
    cursor = valueEnd;
    return block.between(value, m.valueStart, valueEnd);
}

QString lineType(const BlockScan &block, const ContactMarkers &m)
{
    LineTypeWord word;
    // Every mark is looked for in the whole block, case-sensitively, and each one present adds its
    // kind to the word.
    for (const LineMark &mark : m.marks) {
        if (block.contains(mark.text))
            word.add(mark.kind);
    }
    return word.text();
}

void readNumber(const BlockScan &block, const ContactMarkers &m, ListingValues &v, qsizetype &cursor)
{
    const qsizetype row = block.find(m.phoneHeader, cursor);
    if (!BlockScan::found(row))
        return;
    cursor = row;
    const qsizetype numberEnd = block.find(m.phoneEnd, row);
    if (!BlockScan::found(numberEnd))
        return;
    // A marked number follows its mark link; a plain one follows the header.
    const bool marked = BlockScan::found(block.find(m.phoneMarkLink, row));
    const text::Marker &opener = marked ? kLinkEnd : m.plainNumberStart;
    // For "<td><a ...>mark</a>03-1234</td>", the last "</a>" before "</td>" gives "03-1234"; an
    // unmarked row uses the last plain number start instead.
    const qsizetype number = block.lastEndingBefore(opener, numberEnd);
    if (!BlockScan::found(number))
        return;
    v.number = cleanup::phone(block.between(number, opener, numberEnd));
    cursor = numberEnd;
}

void readMail(const BlockScan &block, const ContactMarkers &m, ListingValues &v, qsizetype &cursor)
{
    // A mail link anywhere in the block wins over the mail row.
    const qsizetype link = block.find(kMailLink, 0);
    if (BlockScan::found(link)) {
        const qsizetype linkEnd = block.find(kMailLinkEnd, link);
        if (BlockScan::found(linkEnd))
            v.mail = cleanup::mail(block.between(link, kMailLink, linkEnd));
    } else if (const auto mail = headedValue(block, m, m.mailHeader, cursor)) {
        v.mail = cleanup::mail(*mail);
    }
}

} // namespace

void readContactRows(const BlockScan &block, const ContactMarkers &m, ListingValues &v, qsizetype &cursor)
{
    // Whether the line type is read at all depends on the mark link being at or after the cursor,
    // but lineType itself scans the whole block.
    if (BlockScan::found(block.find(m.phoneMarkLink, cursor)))
        v.lineType = lineType(block, m);
    readNumber(block, m, v, cursor);
    atCheckpoint(u"11"_s, [&] {
        if (const auto url = headedValue(block, m, m.urlHeader, cursor))
            v.url = cleanup::url(*url);
    });
    atCheckpoint(u"12"_s, [&] { readMail(block, m, v, cursor); });
}

} // namespace narute
