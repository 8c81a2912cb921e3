// Replays every input the fuzzer ever crashed on, plus the parser fixtures,
// in the normal build.

#include "fuzzparsers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(FuzzRegressions, EverySavedInputRunsCleanly)
{
    const QStringList folders = {QStringLiteral(NARUTE_FUZZ_REGRESSION_DIR), QStringLiteral(NARUTE_TEST_DATA_DIR "/extract")};
    int replayed = 0;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray input = file.readAll();
            fuzzParsers(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}
