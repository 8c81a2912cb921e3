#include "contactrows.h"

#include "fieldcleanup.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

constexpr QStringView kLinkEnd = u"</a>";
constexpr QStringView kMailLink = u"<a href=\"mailto:";
constexpr QStringView kMailLinkEnd = u"\"  onclick=\"openMail";

// The value of a header row, when the row is there.
std::optional<QString> headedValue(const BlockScan &block, const ContactMarkers &m, QStringView header, qsizetype &q)
{
    const qsizetype h = block.find(header, q);
    if (!BlockScan::found(h))
        return std::nullopt;
    q = h;
    const qsizetype d = block.find(m.valueStart, h);
    if (!BlockScan::found(d))
        return std::nullopt;
    const qsizetype c = block.find(m.valueEnd, h);
    if (!BlockScan::found(c))
        return std::nullopt;
    q = c;
    return block.between(d, m.valueStart, c);
}

QString lineType(const BlockScan &block, const ContactMarkers &m)
{
    LineTypeWord word;
    for (const LineMark &mark : m.marks) {
        if (block.contains(mark.text))
            word.add(mark.kind);
    }
    return word.text();
}

void readNumber(const BlockScan &block, const ContactMarkers &m, ListingValues &v, qsizetype &q)
{
    const qsizetype h = block.find(m.phoneHeader, q);
    if (!BlockScan::found(h))
        return;
    q = h;
    const qsizetype c = block.find(m.phoneEnd, h);
    if (!BlockScan::found(c))
        return;
    // A marked number follows its mark link; a plain one follows the header.
    const bool marked = BlockScan::found(block.find(m.phoneMarkLink, h));
    const QStringView opener = marked ? kLinkEnd : m.plainNumberStart;
    const qsizetype a = block.lastEndingBefore(opener, c);
    if (!BlockScan::found(a))
        return;
    v.number = cleanup::phone(block.between(a, opener, c));
    q = c;
}

} // namespace

void readContactRows(const BlockScan &block, const ContactMarkers &m, ListingValues &v, qsizetype &q,
                     QString &checkpoint)
{
    checkpoint = u"9"_s;
    if (BlockScan::found(block.find(m.phoneMarkLink, q)))
        v.lineType = lineType(block, m);

    checkpoint = u"10"_s;
    readNumber(block, m, v, q);

    checkpoint = u"11"_s;
    if (const auto url = headedValue(block, m, m.urlHeader, q))
        v.url = cleanup::url(*url);

    checkpoint = u"12"_s;
    const qsizetype link = block.find(kMailLink, 0);
    if (BlockScan::found(link)) {
        const qsizetype end = block.find(kMailLinkEnd, link);
        if (BlockScan::found(end))
            v.mail = cleanup::mail(block.between(link, kMailLink, end));
    } else if (const auto mail = headedValue(block, m, m.mailHeader, q)) {
        v.mail = cleanup::mail(*mail);
    }
}

} // namespace narute
