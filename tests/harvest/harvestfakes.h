#pragma once

// Test doubles for the download engine: a transport that serves canned
// pages and a host that records every call and answers prompts from a script.

#include "harvest/runhost.h"
#include "io/cp932.h"
#include "net/pagetransport.h"

#include <QHash>
#include <QStringList>

#include <functional>

namespace narute::testing {

class FakeTransport : public PageTransport
{
public:
    // Pages by URL; an unknown URL is a failed request.
    QHash<QString, HttpFetch> pages;
    QStringList requests;
    std::function<void(const QString &)> onFetch;

    void serve(const QString &url, const QString &html, int status = 200)
    {
        HttpFetch f;
        f.ok = true;
        f.status = status;
        f.body = cp932::encode(html);
        pages.insert(url, f);
    }

    HttpFetch fetch(const QString &url) override
    {
        requests << url;
        if (onFetch)
            onFetch(url);
        return pages.value(url, HttpFetch::failure(QStringLiteral("connection refused")));
    }
};

// Forwards to a transport the test keeps, so it can look at the requests
// after the run took ownership of the forwarder.
class TransportRef : public PageTransport
{
public:
    explicit TransportRef(PageTransport &target) : m_target(target) {}
    HttpFetch fetch(const QString &url) override { return m_target.fetch(url); }

private:
    PageTransport &m_target;
};

class RecordingHost : public RunHost
{
public:
    QStringList events;
    QStringList logLines;
    QList<int> pauses;
    QList<Prompt> prompts;
    QList<bool> answers; // next answers; true when empty
    QList<RunExport> exports;
    ExportResult exportResult = ExportResult::Written;
    QStringList errors;
    std::function<void(int)> onPause;
    std::function<void()> onYield;

    bool prompt(const Prompt &p) override
    {
        prompts << p;
        events << QStringLiteral("prompt:") + p.title;
        return answers.isEmpty() ? true : answers.takeFirst();
    }
    void openProgress() override { events << QStringLiteral("open"); }
    void closeProgress() override { events << QStringLiteral("close"); }
    void setLabel(ProgressLabel label, const QString &text) override
    {
        labels[int(label)] = text;
        if (label == ProgressLabel::Count)
            counts << text;
    }
    void setBar(ProgressBar bar, int maximum, int value) override
    {
        bars[int(bar)] = {maximum, value};
    }
    void setTimes(const RunTimes &t) override { times << t; }
    void appendLog(const QString &line) override { logLines << line; }
    void pause(int ms) override
    {
        pauses << ms;
        events << QStringLiteral("pause:") + QString::number(ms);
        if (onPause)
            onPause(ms);
    }
    void yieldPoint() override
    {
        if (onYield)
            onYield();
    }
    ExportResult exportCsv(const RunExport &run) override
    {
        // The records as the file would get them, read while the export runs.
        QList<RecData> records;
        run.records.forEach([&records](const RecData &r) { return records << r, true; });
        RunExport kept = run;
        kept.records = records;
        exports << kept;
        events << QStringLiteral("export");
        return exportResult;
    }
    void historyChanged() override { events << QStringLiteral("history"); }
    void Err_Report(const QString &, const QString &tag, const QString &checkpoint, const QString &) override
    {
        errors << tag + QStringLiteral("@") + checkpoint;
    }

    QString labels[4];
    QStringList counts; // every text lbl_Count showed
    QList<RunTimes> times;
    std::pair<int, int> bars[3];
};

} // namespace narute::testing
