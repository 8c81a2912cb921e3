// The code page 932 CSV export of a large run, the same rows that
// cp932_export_reference.py writes with Python's csv module, so the two can
// be set side by side (tests/bench/README.md).
//
// - BM_Cp932Export/N: N records through writeCp932Csv into a file, the way
//   the run's export writes them (Set_Col_Data, the encoder, 64 KiB pieces).

#include "output/cp932csv.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// Record n of the synthetic run; the reference script builds the same.
RecData syntheticRecord(int n)
{
    const QString id = QString::number(n);
    RecData r;
    r[FieldName] = u"株式会社サンプル商事"_s + id;
    r[FieldLineType] = u"(代)"_s;
    r[FieldPhone] = u"03-1234-"_s + id;
    r[FieldFax] = u"03-1234-9"_s + id;
    r[FieldPostal] = u"100-0001"_s;
    r[FieldPrefecture] = u"東京都"_s;
    r[FieldCity] = u"千代田区"_s;
    r[FieldStreet] = u"千代田1-"_s + id + u"　サンプルビル３階"_s;
    r[FieldUrl] = u"http://www.example.jp/"_s + id + u"/"_s;
    r[FieldMail] = u"info"_s + id + u"@example.jp"_s;
    r[FieldMemo] = u"駅から徒歩五分、年中無休で営業しております。"_s;
    r[FieldIndustry] = u"飲食料品小売業"_s;
    return r;
}

void BM_Cp932Export(benchmark::State &state)
{
    const int count = int(state.range(0));
    QList<RecData> records;
    records.reserve(count);
    for (int n = 0; n < count; ++n)
        records.append(syntheticRecord(n));
    const ExportContent content{RecordSource(records), ColumnSet(), true};

    QTemporaryDir dir;
    const QString path = dir.filePath(u"out.csv"_s);
    qint64 bytes = 0;
    qint64 written = 0;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("cannot write the file");
            return;
        }
        Cp932Loss loss;
        QString reason;
        written = 0;
        const bool ok = writeCp932Csv(
            content,
            [&](QByteArrayView piece) {
                ++written;
                return file.write(piece.data(), piece.size()) == piece.size();
            },
            &loss, &reason);
        file.close();
        bytes = QFileInfo(path).size();
        if (!ok || loss.any()) {
            state.SkipWithError("the export failed or lost characters");
            return;
        }
    }
    // The file must hold every record: one line each, the header and the
    // closing line end.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const qsizetype lines = file.readAll().count("\r\n");
    if (lines != count + 2)
        state.SkipWithError("the file does not hold every record");
    state.counters["records"] = count;
    state.counters["MiB"] = double(bytes) / (1024 * 1024);
    state.counters["records/s"] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Cp932Export)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
