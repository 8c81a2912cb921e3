#include "referencedata.h"

#include "io/cp932.h"
#include "refdata/filelines.h"
#include "refdata/masterfilelookup.h"

#include <QStringView>

#include <array>
#include <cstddef>


namespace narute {
namespace {

// Only spaces count: a line holding a tab or an ideographic space is a record.
bool isBlank(QStringView line)
{
    for (const QChar c : line) {
        if (c != u' ')
            return false;
    }
    return true;
}

// The one loader behind all five tables; they differ only in file name,
// record type and the fields read from each line, given as member pointers
// in file order.
template <typename Record, std::size_t N>
bool loadTable(const QString &folder, QStringView baseName, QList<Record> &table,
               const std::array<QString Record::*, N> &fields)
{
    const QString path = findMasterFile(folder, baseName);
    if (path.isEmpty())
        return false;

    // One read serves both the count and the records, so the slot count can
    // never fall behind a file that changes between two reads.
    QList<QByteArray> lines;
    const qint32 count = readFileLines(path, &lines);
    if (count < 0)
        return false;

    table = QList<Record>(qsizetype(count) + 1);
    qsizetype write = 0;
    for (const QByteArray &bytes : std::as_const(lines)) {
        const QString line = cp932::decode(bytes);
        if (isBlank(line))
            continue;
        const QList<QStringView> parts = QStringView(line).split(u',');
        Record &slot = table[write];
        for (std::size_t k = 0; k < N; ++k) {
            if (qsizetype(k) >= parts.size())
                return false;
            slot.*fields[k] = parts[qsizetype(k)].toString();
        }
        ++write;
    }
    return true;
}

} // namespace

bool ReferenceData::Set_Gyo_Get_Dai(const QString &folder)
{
    return loadTable(folder, u"RBX_SUB_GDD", GyoDai_List,
                     std::array{&GyoDaiRecord::GyoDai_Name});
}

bool ReferenceData::Set_Gyo_Get_Chu(const QString &folder)
{
    return loadTable(folder, u"RBX_SUB_GCD", GyoChu_List,
                     std::array{&GyoChuRecord::GyoDai_Name, &GyoChuRecord::GyoChu_Name,
                                &GyoChuRecord::GyoChu_ID});
}

bool ReferenceData::Set_Gyo_Get_Sho(const QString &folder)
{
    return loadTable(folder, u"RBX_SUB_GSD", GyoSho_List,
                     std::array{&GyoShoRecord::GyoDai_Name, &GyoShoRecord::GyoChu_Name,
                                &GyoShoRecord::GyoSho_Name, &GyoShoRecord::GyoSho_ID});
}

bool ReferenceData::Set_Todo_Mst(const QString &folder)
{
    return loadTable(folder, u"RBX_SUB_TOD", Todo_List,
                     std::array{&TodoRecord::Todo_ID, &TodoRecord::Todo_Name});
}

bool ReferenceData::Set_Chiki_Mst(const QString &folder)
{
    return loadTable(folder, u"RBX_SUB_CID", Chiki_List,
                     std::array{&ChikiRecord::Todo_ID, &ChikiRecord::Chiki_Extra,
                                &ChikiRecord::Chiki_Ad, &ChikiRecord::Shiku_Name});
}

} // namespace narute
