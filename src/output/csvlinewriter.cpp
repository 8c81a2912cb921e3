/*
 * Streams content as CSV through a byte sink. Encoded lines collect in one buffer that is flushed
 * once it reaches 64 KiB, and a last write adds the closing CR LF.
 */
#include "csvlinewriter.h"

#include "recordline.h"

namespace narute {
namespace {
constexpr qsizetype kPieceBytes = 64 * 1024;
}

bool writeCsvLines(const ExportContent &content, const ByteSink &write, QString *reason,
                   const CsvLineEncoder &encode)
{
    QByteArray piece;
    bool written = true;
    // The extra 4 KiB lets the line that crosses the threshold fit without reallocating.
    piece.reserve(kPieceBytes + 4096);
    const auto add = [&](const QString &line, const RecData *record) {
        encode(piece, line, record);
        // After a failed flush, written stays false and add returns false, so forEach stops
        // reading records.
        if (piece.size() >= kPieceBytes) {
            written = write(piece);
            piece.resize(0); // keeps the room for the next piece
        }
        return written;
    };
    if (content.withTitle)
        add(Set_Col_Data(content.columns, captionRecord()).value_or(QString()), nullptr);
    // When flushing the header already failed, the records are not read.
    const bool read = written && content.records.forEach(
                          [&](const RecData &record) {
                              return add(Set_Col_Data(content.columns, record).value_or(QString()), &record);
                          },
                          reason);
    if (!read || !written)
        return false;
    // The last piece is written even when it holds only the closing CR LF.
    piece += "\r\n";
    return write(piece);
}

} // namespace narute
