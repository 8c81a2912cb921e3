/*
 * Maps each ExportFormat to its dialog filter, settings name and suffix. The filter list is in
 * enum order, so a format's integer value is its filter's index, and an index converts back to the
 * format.
 */
#include "exportformat.h"

using namespace Qt::StringLiterals;

namespace narute {

const QStringList &exportDialogFilters()
{
    static const QStringList filters = {u"CSVﾌｧｲﾙ(*.csv)"_s, u"CSVﾌｧｲﾙ UTF-8(*.csv)"_s, u"Excelブック(*.xlsx)"_s};
    return filters;
}

QString exportDialogFilter(ExportFormat format)
{
    // The integer value of format is its index into the three filters.
    return exportDialogFilters().at(static_cast<int>(format));
}

ExportFormat exportFormatOfFilter(QStringView filter)
{
    const qsizetype index = exportDialogFilters().indexOf(filter.toString());
    // An unknown filter gives -1, which falls back to Cp932.
    return index < 0 ? ExportFormat::Cp932 : static_cast<ExportFormat>(index);
}

QString exportFormatName(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Cp932: return u"cp932"_s;
    case ExportFormat::Utf8: return u"utf8"_s;
    case ExportFormat::Xlsx: return u"xlsx"_s;
    }
    // Reached only by a value outside the enum, which is named as code page 932.
    return u"cp932"_s;
}

std::optional<ExportFormat> exportFormatFromName(QStringView name)
{
    for (ExportFormat format : {ExportFormat::Cp932, ExportFormat::Utf8, ExportFormat::Xlsx}) {
        // The comparison ignores case, so "UTF8" gives Utf8; an unknown name gives nullopt.
        if (name.compare(exportFormatName(format), Qt::CaseInsensitive) == 0)
            return format;
    }
    return std::nullopt;
}

QString exportSuffix(ExportFormat format)
{
    return format == ExportFormat::Xlsx ? u"xlsx"_s : u"csv"_s;
}

QString withExportSuffix(const QString &fileName, ExportFormat format)
{
    QString base = fileName;
    // At most one known suffix is removed, ignoring case. For example, "a.CSV" with Xlsx becomes
    // "a.xlsx", and "a.txt" becomes "a.txt.csv".
    for (const QString &known : {u".csv"_s, u".xlsx"_s}) {
        if (base.endsWith(known, Qt::CaseInsensitive)) {
            base.chop(known.size());
            break;
        }
    }
    return base + u'.' + exportSuffix(format);
}

} // namespace narute
