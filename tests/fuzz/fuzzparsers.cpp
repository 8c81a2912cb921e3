#include "fuzzparsers.h"

#include "extract/delcomme.h"
#include "extract/layoutaparser.h"
#include "extract/layoutbcparser.h"
#include "extract/runcontext.h"
#include "extract/textmarkers.h"
#include "net/cp932.h"
#include "output/columnset.h"

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

class FuzzRun : public RunContext
{
public:
    FuzzRun()
    {
        baseAddress = u"http://dir.test"_s;
        duplicateRule = DuplicateRule::SamePhoneNameAddress;
        formatRow = [this](const RecData &r) { return Set_Col_Data(columns, r).value_or(QString()); };
    }
    QString walkGroup(GroupWalk, const QString &url, int &counter, const QString &, const QString &,
                      const QString &) override
    {
        ++counter;
        return url + u"\r\n"_s + url + u"\r\n"_s;
    }
    ColumnSet columns;
};

} // namespace

void fuzzParsers(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Both decodings: the real path (code page 932) and UTF-8, which reaches
    // the Japanese markers more easily from a mutated fixture.
    for (const QString &page : {cp932::decode(bytes), QString::fromUtf8(bytes)}) {
        const QString clean = DelComme(page);
        text::matches(clean, u"*検索結果<span>*"_s);
        text::matches(clean, u"*ただいま大変混み合っております。しばらくしてからやりなおしてください*。"_s);
        for (auto parse : {&Get_Data_Main, &Get_Data_Main2, &Get_Data_Main3}) {
            FuzzRun run;
            int counter = 1;
            parse(run, page, counter, u"東京都"_s, u"千代田区"_s, u"テスト"_s);
        }
    }
}
