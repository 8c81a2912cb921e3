#pragma once

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

namespace narute::sim {

// What the server does to one request instead of (or before) answering it.
struct FaultDecision
{
    // In order of precedence after None: a drop beats a status, and so on.
    // Busy: the service asks for a wait, with a status (429, 503) or with
    // its busy page (status 200).
    enum Action { None, Drop, Status, Truncate, Huge, Busy };

    Action action = None;
    int status = 0;   // for Status and Busy
    int delayMs = 0;  // wait before answering (or dropping)
    QByteArray retryAfter; // Busy with a status: the Retry-After header; none when empty

    // "status 503", "drop", "truncate", "huge", "busy 429", plus "delay 200" ; empty when none.
    QString describe() const;
};

struct FaultRule
{
    FaultDecision::Action action = FaultDecision::None; // None: a delay rule
    int value = 0;                                       // status code or delay in ms
    std::optional<QRegularExpression> pattern;           // none: every target
    int times = 0;                                       // Busy: the first this many matching requests
    QByteArray retryAfter;                               // Busy
};

// The fault switches: rules by target pattern (first matching rule of each
// kind wins; a drop beats a status, which beats a truncation, which beats a
// huge body) and a failure rate drawn from a seed, one draw per request in
// arrival order.
class FaultPlan
{
public:
    FaultPlan() = default;
    FaultPlan(QList<FaultRule> rules, double failRate, std::uint64_t failSeed, FaultDecision failure);

    // Thread-safe. target is the origin form (path and query).
    FaultDecision decide(const QString &target);

private:
    QList<FaultRule> m_rules;
    double m_failRate = 0;
    std::uint64_t m_failSeed = 0;
    FaultDecision m_failure;
    std::atomic<std::uint64_t> m_requests{0};
    std::mutex m_busyMutex;
    QList<int> m_busyAnswered; // per rule
};

} // namespace narute::sim
