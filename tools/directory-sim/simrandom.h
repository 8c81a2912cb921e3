#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace narute::sim {

// A stable 64-bit hash of a key text. The data set is a pure function of such
// hashes, so the same seed and query always give the same businesses, on any
// machine and in any run.
std::uint64_t stableHash(std::uint64_t seed, QStringView key);

// Small deterministic generator (splitmix64). Each business, group and count
// gets its own generator seeded from a key, so one value never shifts another.
class SimRandom
{
public:
    explicit SimRandom(std::uint64_t state) : m_state(state) {}
    SimRandom(std::uint64_t seed, QStringView key) : m_state(stableHash(seed, key)) {}

    std::uint64_t next();
    // Uniform in [0, 1).
    double unit();
    // Uniform in [0, n); 0 when n <= 0.
    int below(int n);
    // Uniform in [low, high].
    int between(int low, int high);
    bool chance(double probability) { return unit() < probability; }

    template <typename T>
    const T &pick(const QList<T> &items) { return items.at(below(int(items.size()))); }

private:
    std::uint64_t m_state;
};

} // namespace narute::sim
