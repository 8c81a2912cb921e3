#include "directory-sim/simrandom.h"

namespace narute::sim {

namespace {

std::uint64_t mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

std::uint64_t stableHash(std::uint64_t seed, QStringView key)
{
    // FNV-1a over the UTF-16 code units, then a finaliser so that keys which
    // differ in one character land far apart.
    std::uint64_t h = 0xCBF29CE484222325ULL ^ mix(seed + 0x9E3779B97F4A7C15ULL);
    for (QChar c : key) {
        h ^= c.unicode();
        h *= 0x100000001B3ULL;
    }
    return mix(h);
}

std::uint64_t SimRandom::next()
{
    m_state += 0x9E3779B97F4A7C15ULL;
    return mix(m_state);
}

double SimRandom::unit()
{
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

int SimRandom::below(int n)
{
    if (n <= 0)
        return 0;
    return int(next() % std::uint64_t(n));
}

int SimRandom::between(int low, int high)
{
    return high <= low ? low : low + below(high - low + 1);
}

} // namespace narute::sim
