#pragma once

#include "directory-sim/business.h"
#include "directory-sim/masterdata.h"
#include "directory-sim/namemaker.h"

#include <QString>
#include <QStringView>

#include <cstdint>

namespace narute::sim {

// Fills one business from a key: the same seed and key always give the same
// business. The name is chosen by the caller (plain, with a keyword, or a
// group's branch), everything else here.
class BusinessGenerator
{
public:
    explicit BusinessGenerator(std::uint64_t seed) : m_seed(seed) {}

    Business make(QStringView key, const Municipality &area, const QString &category) const;
    Business make(QStringView key, const Municipality &area, const QString &category,
                  const NameMaker::Name &name) const;

private:
    std::uint64_t m_seed;
};

} // namespace narute::sim
