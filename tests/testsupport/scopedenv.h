#pragma once

#include <QByteArray>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace narute::test {

// Sets (a value) or unsets (nullopt) environment variables for the lifetime
// of the object and puts the previous values back afterwards.
class ScopedEnv
{
public:
    using Setting = std::pair<const char *, std::optional<QByteArray>>;

    ScopedEnv(std::initializer_list<Setting> settings)
    {
        for (const Setting &s : settings) {
            m_saved.emplace_back(s.first, qEnvironmentVariableIsSet(s.first)
                                              ? std::optional<QByteArray>(qgetenv(s.first))
                                              : std::nullopt);
            apply(s);
        }
    }
    ~ScopedEnv()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
            apply(*it);
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

    // Every variable through which libcurl or Qt could pick a proxy.
    static ScopedEnv withoutProxies()
    {
        return {{"http_proxy", std::nullopt},  {"HTTP_PROXY", std::nullopt},
                {"https_proxy", std::nullopt}, {"HTTPS_PROXY", std::nullopt},
                {"all_proxy", std::nullopt},   {"ALL_PROXY", std::nullopt},
                {"no_proxy", std::nullopt},    {"NO_PROXY", std::nullopt}};
    }

private:
    static void apply(const Setting &s)
    {
        if (s.second)
            qputenv(s.first, *s.second);
        else
            qunsetenv(s.first);
    }

    std::vector<Setting> m_saved;
};

} // namespace narute::test
