/*
 * Loads the four master files into lists of municipalities and of middle and minor categories,
 * each with a hash from its code or id to its list index. readRecords turns a file into
 * comma-split records, and load links minor categories to their middle parent by the pair of names
 * both files carry. Records that are too short, have an empty key or repeat a key already seen are
 * skipped, so the first occurrence wins.
 */
#include "directory-sim/masterdata.h"

#include "io/cp932.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace narute::sim {

namespace {

// Non-blank lines of a master file, split at every comma.
std::optional<QList<QStringList>> readRecords(const QString &dir, const QString &name, QString *error)
{
    QFile file(QDir(dir).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = u"cannot read %1: %2"_s.arg(file.fileName(), file.errorString());
        return std::nullopt;
    }
    const QString text = cp932::decode(file.readAll());
    QList<QStringList> records;
    // Lines end at LF, CR LF or a lone CR; fields are not trimmed, so "13, 東京都" keeps its leading
    // blank in the second field.
    for (QStringView line : QStringView(text).split(QChar(u'\n'))) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // A lone CR also ends a line in these files.
        for (QStringView part : line.split(QChar(u'\r'))) {
            if (part.trimmed().isEmpty())
                continue;
            QStringList fields;
            for (QStringView f : part.split(QChar(u',')))
                fields.append(f.toString());
            records.append(fields);
        }
    }
    return records;
}

} // namespace

std::optional<MasterData> MasterData::load(const QString &dir, QString *error)
{
    const auto prefectures = readRecords(dir, u"RBX_SUB_TOD.DSD"_s, error);
    const auto areas = readRecords(dir, u"RBX_SUB_CID.DSD"_s, error);
    const auto middles = readRecords(dir, u"RBX_SUB_GCD.DSD"_s, error);
    const auto minors = readRecords(dir, u"RBX_SUB_GSD.DSD"_s, error);
    // All four files are read before this check, so when more than one fails, error names the last
    // one that failed.
    if (!prefectures || !areas || !middles || !minors)
        return std::nullopt;

    MasterData data;
    QHash<QString, QString> prefectureNames;
    for (const QStringList &r : *prefectures) {
        if (r.size() >= 2)
            prefectureNames.insert(r.at(0), r.at(1));
    }
    for (const QStringList &r : *areas) {
        if (r.size() < 4 || r.at(2).isEmpty() || data.m_areaIndex.contains(r.at(2)))
            continue;
        data.m_areaIndex.insert(r.at(2), int(data.m_areas.size()));
        // An area whose prefecture code is not in the prefecture file gets an empty prefecture
        // name.
        data.m_areas.append({prefectureNames.value(r.at(0)), r.at(2), r.at(3)});
    }
    // Middle categories are keyed by (major, middle) names, as the minor file links them.
    QHash<QString, int> middleByNames;
    for (const QStringList &r : *middles) {
        if (r.size() < 3 || r.at(2).isEmpty() || data.m_middleIndex.contains(r.at(2)))
            continue;
        const int index = int(data.m_middles.size());
        data.m_middleIndex.insert(r.at(2), index);
        // The newline joining the two names cannot occur inside a field, since lines were split at
        // it, so distinct name pairs give distinct keys.
        middleByNames.insert(r.at(0) + QChar(u'\n') + r.at(1), index);
        data.m_middles.append({r.at(1), r.at(2), {}});
    }
    for (const QStringList &r : *minors) {
        if (r.size() < 4 || r.at(3).isEmpty() || data.m_minorIndex.contains(r.at(3)))
            continue;
        const int index = int(data.m_minors.size());
        const int middle = middleByNames.value(r.at(0) + QChar(u'\n') + r.at(1), -1);
        data.m_minorIndex.insert(r.at(3), index);
        data.m_minors.append({r.at(2), r.at(3), middle});
        if (middle >= 0)
            data.m_middles[middle].minors.append(index);
    }
    return data;
}

const Municipality *MasterData::areaByCode(QStringView code) const
{
    const auto it = m_areaIndex.constFind(code.toString());
    // The pointer refers into this object's list and must not outlive it.
    return it == m_areaIndex.cend() ? nullptr : &m_areas.at(*it);
}

int MasterData::middleById(QStringView id) const
{
    return m_middleIndex.value(id.toString(), -1);
}

int MasterData::minorById(QStringView id) const
{
    return m_minorIndex.value(id.toString(), -1);
}

} // namespace narute::sim
