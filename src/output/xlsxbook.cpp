/*
 * Turns export content into a one-sheet xlsx workbook with libxlsxwriter. writeBook reads the
 * records twice through forEach: first to measure column widths and count rows, then to write the
 * cells in constant-memory mode. writeXlsxFile reserves a temporary sibling, has writeBook fill
 * it, syncs it, and renames it onto the target, removing the temporary on any failure.
 * workbookSheetName turns the title into an accepted sheet name.
 */
#include "xlsxbook.h"

#include "recordline.h"
#include "io/openfile.h"
#include "io/temporaryfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Excel's limit for the text of one cell.
constexpr qsizetype kCellMaxLength = 32767;
// The built-in number format "@": the cell holds text.
constexpr uint8_t kTextFormat = 49;
// Column widths are kept between these bounds, counted in the units displayWidth gives.
constexpr double kMinWidth = 6;
constexpr double kMaxWidth = 60;

// The same removals as the CSV line, but commas are kept; a value over Excel's limit is cut to
// 32767 units, or 32766 when unit 32767 would be the first half of a surrogate pair.
QString cellText(const QString &raw)
{
    QString value = raw;
    value.remove(u"<br />"_s, Qt::CaseSensitive);
    value.remove(u'\r');
    value.remove(u'\n');
    if (value.size() > kCellMaxLength) {
        value.truncate(kCellMaxLength);
        if (value.back().isHighSurrogate())
            value.chop(1);
    }
    return value;
}

// Columns as wide as their longest text, counting a wide (Japanese)
// character twice, within bounds that keep the sheet readable.
double displayWidth(QStringView text)
{
    double width = 0;
    for (const QChar c : text) {
        if (c.isLowSurrogate())
            continue;
        // Characters below U+1100 and half-width katakana (U+FF61 to U+FF9F) count 1, others 2;
        // the low surrogate is skipped, so a pair counts once, as 2. Example: "東京ab" measures 6.
        width += c.unicode() < 0x1100 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 1 : 2;
    }
    return width;
}

// Positions that name no field are skipped here instead of failing the export, as Set_Col_Data
// would.
QList<int> exportedFields(const ColumnSet &columns)
{
    QList<int> fields;
    for (const ColumnPosition &pos : columns.positions) {
        if (pos.output && pos.field >= 0 && pos.field < kFieldCount)
            fields << pos.field;
    }
    return fields;
}

// Excel's limit for a sheet's name, in characters.
constexpr qsizetype kSheetNameMax = 31;

QString unreadable(const QString &reason)
{
    return reason.isEmpty() ? u"The records could not be read."_s : reason;
}

// Writes the workbook to file (which exists and is empty); the reason on
// failure, empty on success.
QString writeBook(const QString &file, const ExportContent &content)
{
    const QList<int> fields = exportedFields(content.columns);
    QList<double> widths(fields.size(), kMinWidth);
    const auto measure = [&](const RecData &record) {
        for (qsizetype c = 0; c < fields.size(); ++c)
            widths[c] = qBound(widths[c], displayWidth(cellText(record[fields[c]])) + 2, kMaxWidth);
    };
    if (content.withTitle)
        measure(captionRecord());
    // The records are read twice: for the widths, then for the cells, so
    // that they never have to be held in memory.
    lxw_row_t records = 0;
    QString reason;
    if (!content.records.forEach(
            [&](const RecData &record) {
                measure(record);
                ++records;
                return true;
            },
            &reason))
        return unreadable(reason);

    lxw_workbook_options options{};
    // In constant-memory mode rows go to disk as they are written, so they must be written in
    // order, header first.
    options.constant_memory = LXW_TRUE;
    const QByteArray name = QFile::encodeName(file);
    lxw_workbook *book = workbook_new_opt(name.constData(), &options);
    if (!book)
        return u"The workbook could not be started."_s;
    const QByteArray sheetName = workbookSheetName(content.title).toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(book, sheetName.constData());
    if (!sheet) {
        workbook_close(book);
        return u"The worksheet could not be added."_s;
    }
    lxw_format *text = workbook_add_format(book);
    format_set_num_format_index(text, kTextFormat);
    lxw_format *header = workbook_add_format(book);
    format_set_num_format_index(header, kTextFormat);
    format_set_bold(header);

    lxw_error failed = LXW_NO_ERROR;
    // Every exported column gets its width and the text format; the loop stops at the first error.
    for (qsizetype c = 0; c < fields.size() && !failed; ++c)
        failed = worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c], text);
    lxw_row_t row = 0;
    // The row advances even after a failure, but failed keeps any further cell from being written.
    const auto writeRow = [&](const RecData &record, lxw_format *format) {
        for (qsizetype c = 0; c < fields.size() && !failed; ++c) {
            const QByteArray value = cellText(record[fields[c]]).toUtf8();
            failed = worksheet_write_string(sheet, row, lxw_col_t(c), value.constData(), format);
        }
        ++row;
    };
    // Without columns there is no header, so the autofilter's last column, fields.size() - 1, is
    // never -1.
    if (content.withTitle && !fields.isEmpty()) {
        writeRow(captionRecord(), header);
        worksheet_freeze_panes(sheet, 1, 0);
        if (!failed)
            failed = worksheet_autofilter(sheet, 0, 0, records, lxw_col_t(fields.size() - 1));
    }
    const bool read = content.records.forEach(
        [&](const RecData &record) {
            writeRow(record, text);
            // Returning false stops the second pass at the first write error.
            return !failed;
        },
        &reason);
    // The book is closed on every path, so its file is always finished and released before the
    // result is chosen.
    const lxw_error closed = workbook_close(book);
    // Reasons are ranked: a read error only when no write failed, a write error before a close
    // error.
    if (!read && !failed)
        return unreadable(reason);
    if (failed)
        return QString::fromUtf8(lxw_strerror(failed));
    if (closed)
        return QString::fromUtf8(lxw_strerror(closed));
    return {};
}

} // namespace

QString workbookSheetName(const QString &title)
{
    QString name;
    for (const QChar c : title) {
        if (c.category() == QChar::Other_Control)
            continue;
        name += QStringView(u"[]:*?/\\").contains(c) ? u'_' : c;
    }
    name = name.trimmed();
    // Leading apostrophes are dropped before the cut, trailing ones after it, because the cut can
    // leave a new one at the end.
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    // Cut by characters, never inside a surrogate pair.
    qsizetype cut = 0;
    // Counts characters, a surrogate pair as one; with 40 characters only the first 31 are kept.
    for (qsizetype chars = 0; cut < name.size() && chars < kSheetNameMax; ++chars)
        cut += name[cut].isHighSurrogate() && cut + 1 < name.size() ? 2 : 1;
    name.truncate(cut);
    while (name.endsWith(u'\''))
        name.chop(1);
    return name.trimmed().isEmpty() ? u"Sheet1"_s : name;
}

FileWriteResult writeXlsxFile(const QString &path, const ExportContent &content, bool replace)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!replace && QFileInfo::exists(path))
        return FileWriteResult::failure(shown, qt_error_string(EEXIST));

    // The reserved name stays open and locked while the book is written
    // under it, so that no start of the program takes it for a leftover.
    OpenFile reserve;
    QString temporary;
    // The reserved name stays open in reserve until this function returns.
    if (!createTemporarySibling(path, reserve, &temporary))
        return FileWriteResult::failure(shown, reserve.errorText());

    QString reason = writeBook(temporary, content);
    if (reason.isEmpty()) {
        OpenFile written;
        // Reopening and syncing puts the finished book on disk before it takes the target's name.
        if (!written.openForAppend(temporary) || !written.sync())
            reason = written.errorText();
    }
    if (reason.isEmpty()) {
        int error = 0;
        bool renamed = false;
        if (replace) {
            // std::rename may replace the target; renameNoReplace fails when it exists.
            renamed = std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0;
            error = errno;
        } else {
            renamed = renameNoReplace(temporary, path, &error);
        }
        if (renamed) {
            // Syncing the folder makes the new name itself durable.
            syncFolderOf(path);
            return FileWriteResult{};
        }
        reason = qt_error_string(error);
    }
    // Any failure after the reservation removes the temporary, so an existing target stays as it
    // was.
    QFile::remove(temporary);
    return FileWriteResult::failure(shown, reason);
}

} // namespace narute
