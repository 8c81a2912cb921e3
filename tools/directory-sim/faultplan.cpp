/*
 * Turns the fault rules and a seeded failure rate into one FaultDecision per request, and renders
 * decisions as short text for the log. decide can run on many threads: the request counter is
 * atomic, and the per-rule busy quotas are guarded by a mutex.
 */
#include "directory-sim/faultplan.h"

#include "directory-sim/simrandom.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace narute::sim {

QString FaultDecision::describe() const
{
    QString text;
    switch (action) {
    case None:
        break;
    case Status:
        text = u"status "_s + QString::number(status);
        break;
    case Drop:
        text = u"drop"_s;
        break;
    case Truncate:
        text = u"truncate"_s;
        break;
    case Huge:
        text = u"huge"_s;
        break;
    case Busy:
        text = u"busy "_s + QString::number(status);
        break;
    }
    if (delayMs > 0)
        text = (text.isEmpty() ? QString() : text + u", "_s) + u"delay "_s + QString::number(delayMs);
    return text;
}

FaultPlan::FaultPlan(QList<FaultRule> rules, double failRate, std::uint64_t failSeed, FaultDecision failure)
    : m_rules(std::move(rules)), m_failRate(failRate), m_failSeed(failSeed), m_failure(failure)
    , m_busyAnswered(m_rules.size(), 0)
{
}

FaultDecision FaultPlan::decide(const QString &target)
{
    // The arrival number seeds the failure draw, so the same order of requests gives the same
    // failures.
    const std::uint64_t n = m_requests.fetch_add(1);
    FaultDecision d;
    bool delaySet = false;
    for (qsizetype i = 0; i < m_rules.size(); ++i) {
        const FaultRule &rule = m_rules.at(i);
        if (rule.pattern && !rule.pattern->match(target).hasMatch())
            continue;
        if (rule.action == FaultDecision::Busy) {
            // Counted whether or not a stronger rule answers instead.
            const std::lock_guard lock(m_busyMutex);
            if (m_busyAnswered[i] >= rule.times)
                continue;
            ++m_busyAnswered[i];
            if (d.action == FaultDecision::None) {
                d.action = FaultDecision::Busy;
                d.status = rule.value;
                d.retryAfter = rule.retryAfter;
            }
            continue;
        }
        if (rule.action == FaultDecision::None) {
            if (!delaySet)
                d.delayMs = rule.value;
            delaySet = true;
        } else if (d.action == FaultDecision::None || rule.action < d.action) {
            d.action = rule.action;
            d.status = rule.value;
        }
    }
    // The random failure applies only when no rule chose an action, and a delay set by a rule
    // stays.
    if (d.action == FaultDecision::None && m_failRate > 0
        && SimRandom(m_failSeed, QString(u"fail|"_s + QString::number(n))).unit() < m_failRate) {
        d.action = m_failure.action;
        d.status = m_failure.status;
    }
    return d;
}

} // namespace narute::sim
