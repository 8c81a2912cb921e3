#include "fuzzparsers.h"

#include "extract/delcomme.h"
#include "extract/layoutaparser.h"
#include "extract/layoutbcparser.h"
#include "extract/textmarkers.h"
#include "harvest/firstpage.h"
#include "harvest/listingacceptance.h"
#include "io/cp932.h"
#include "output/recordline.h"

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

PageContent readResultA(QStringView page, const QString &base) { return Get_Data_Main(page, base, PageKind::Result); }
PageContent readGroupA(QStringView page, const QString &base) { return Get_Data_Main(page, base, PageKind::Group); }

// Every entry through the acceptance step and into a CSV line, as a run
// takes it.
void acceptEntries(const PageContent &content)
{
    static const ColumnSet columns;
    ListingAcceptance acceptance({false, false, DuplicateRule::SamePhoneNameAddress});
    const QueryValues query{u"東京都"_s, u"千代田区"_s, u"テスト"_s};
    for (const PageEntry &entry : content.entries) {
        if (auto record = acceptance.Add_Listing(entry.values, query, content.cleaned))
            Set_Col_Data(columns, *record);
    }
}

} // namespace

void fuzzParsers(const uint8_t *data, size_t size)
{
    const QString base = u"http://dir.test"_s;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Both decodings: the real path (code page 932) and UTF-8, which reaches
    // the Japanese markers more easily from a mutated fixture.
    for (const QString &page : {cp932::decode(bytes), QString::fromUtf8(bytes)}) {
        const QString clean = DelComme(page);
        text::matches(clean, u"*検索結果<span>*"_s);
        text::matches(clean, u"*ただいま大変混み合っております。しばらくしてからやりなおしてください*。"_s);
        classifyFirstPage(clean, u"テスト"_s, base);
        for (auto read : {&readResultA, &readGroupA, &Get_Data_Main2, &Get_Data_Main3})
            acceptEntries(read(page, base));
    }
}
