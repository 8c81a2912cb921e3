#include "readpage.h"

#include "charrefs.h"
#include "controlchars.h"

using namespace Qt::StringLiterals;

namespace narute {
namespace {

constexpr text::Marker kGroupNote{u"複数掲載あり"};
constexpr text::Marker kGroupLink{u"href=\"/result/group.html"};
constexpr text::Marker kGroupLinkEnd{u" target=\"_blank"};
constexpr qsizetype kHrefPrefix = 6; // the `href="` in front of the group path

// The group page address of a group listing block, or empty when the block
// is not a group listing or its link markers are missing.
QString groupUrl(const BlockScan &block, const QString &baseAddress)
{
    if (!block.contains(kGroupNote))
        return {};
    const qsizetype link = block.find(kGroupLink, 0);
    if (!BlockScan::found(link))
        return {};
    const qsizetype linkEnd = block.find(kGroupLinkEnd, link);
    if (!BlockScan::found(linkEnd))
        return {};
    // The link ends at the double quote in front of the target attribute.
    QString url = baseAddress + block.slice(link + kHrefPrefix, linkEnd - 1);
    url.remove(u"amp;"_s);
    return url;
}

} // namespace

PageContent readPage(const LayoutReader &layout, QStringView page, const QString &baseAddress)
{
    PageContent content;
    content.cleaned = layout.cleaned();
    try {
        for (qsizetype from = 0; from != text::kNotFound;) {
            const BlockSpan span = layout.nextBlock(page, from);
            if (span.start == text::kNotFound)
                break;
            const qsizetype blockEnd = span.end == text::kNotFound ? page.size() : span.end;
            const BlockScan block(page.sliced(span.start, blockEnd - span.start));
            from = span.end;

            PageEntry &entry = content.entries.emplace_back();
            entry.groupUrl = groupUrl(block, baseAddress);
            if (!entry.isGroup()) {
                layout.readEntry(block, entry.values);
                // References first, so that one written for a control character
                // is dropped as well.
                decodeCharacterReferences(entry.values);
                dropControlCharacters(entry.values);
            }
        }
    } catch (const CutError &error) {
        PageContent failed;
        failed.cleaned = content.cleaned;
        failed.failure = CutFailure{layout.tag(), QString::fromStdString(error.what()), error.checkpoint};
        return failed;
    }
    layout.readPager(page, baseAddress, content);
    return content;
}

} // namespace narute
