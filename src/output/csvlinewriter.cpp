#include "csvlinewriter.h"

#include "columnset.h"

namespace narute {
namespace {
constexpr qsizetype kPieceBytes = 64 * 1024;
}

bool writeCsvLines(const ExportContent &content, const ByteSink &write, QString *reason,
                   const CsvLineEncoder &encode)
{
    QByteArray piece;
    bool written = true;
    const auto add = [&](const QByteArray &bytes) {
        piece += bytes;
        if (piece.size() >= kPieceBytes) {
            written = write(piece);
            piece.clear();
        }
        return written;
    };
    if (content.withTitle)
        add(encode(Set_Col_Data(content.columns, captionRecord()).value_or(QString()), nullptr));
    const bool read = written && content.records.forEach(
                          [&](const RecData &record) {
                              return add(encode(Set_Col_Data(content.columns, record).value_or(QString()), &record));
                          },
                          reason);
    if (!read || !written)
        return false;
    piece += "\r\n";
    return write(piece);
}

} // namespace narute
