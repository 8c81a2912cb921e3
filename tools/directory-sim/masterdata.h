#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace narute::sim {

struct Municipality
{
    QString prefecture; // display name, e.g. "東京都"
    QString areaCode;   // the ad value, e.g. "13101"
    QString name;       // e.g. "千代田区"
};

struct MiddleCategory
{
    QString name;
    QString id;         // two digits
    QList<int> minors;  // indices into MasterData::minors(), master order
};

struct MinorCategory
{
    QString name;
    QString id;         // three digits
    int middle = -1;    // index into MasterData::middles(), -1 when its parent is unknown
};

// The municipality and industry master files the program ships, read with a
// reader of our own (code page 932, CR LF, comma separated, no quoting).
// Malformed lines are skipped: the simulator serves whatever it can read.
class MasterData
{
public:
    // Reads RBX_SUB_TOD/CID/GCD/GSD.DSD from dir. Fails only when a file is
    // missing or unreadable; error then names the file.
    static std::optional<MasterData> load(const QString &dir, QString *error);

    const Municipality *areaByCode(QStringView code) const;
    // -1 when unknown.
    int middleById(QStringView id) const;
    int minorById(QStringView id) const;

    const QList<Municipality> &municipalities() const { return m_areas; }
    const QList<MiddleCategory> &middles() const { return m_middles; }
    const QList<MinorCategory> &minors() const { return m_minors; }

private:
    QList<Municipality> m_areas;
    QList<MiddleCategory> m_middles;
    QList<MinorCategory> m_minors;
    QHash<QString, int> m_areaIndex;
    QHash<QString, int> m_middleIndex;
    QHash<QString, int> m_minorIndex;
};

} // namespace narute::sim
