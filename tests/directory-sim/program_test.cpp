/*
 * Runs the built simulator as a child process and checks its startup line, one request and a clean
 * exit on SIGTERM.
 */
#include "simtestsupport.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace narute::simtest;
using namespace Qt::StringLiterals;

// The program announces its address once it listens, serves, and ends
// cleanly on SIGTERM.
TEST(DirectorySimProgram, AnnouncesServesAndStopsOnSigterm)
{
    QProcess sim;
    // Port 0 lets the system choose; the chosen port is read from the first output line.
    sim.start(QStringLiteral(DIRECTORY_SIM_EXECUTABLE), {u"--port"_s, u"0"_s, u"--master-dir"_s, fixtureMasterDir()});
    ASSERT_TRUE(sim.waitForStarted(5000));
    ASSERT_TRUE(sim.waitForReadyRead(10000)) << sim.readAllStandardError().toStdString();
    const QString line = QString::fromLocal8Bit(sim.readLine()).trimmed();
    const auto match = QRegularExpression(u"^directory-sim listening on http://127\\.0\\.0\\.1:(\\d+)$"_s).match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();

    const RawReply top = rawRequest(match.captured(1).toInt(), "GET / HTTP/1.0\r\n\r\n");
    EXPECT_EQ(top.status(), 200);

    // On Unix QProcess::terminate sends SIGTERM.
    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0);
}
