// Replays every input the fuzzers ever crashed on, their kept corpora and the
// parser fixtures in the normal build.

#include "fuzzcodec.h"
#include "fuzzparsers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using FuzzTarget = void (*)(const uint8_t *, size_t);

// Runs target once on each regular file in every folder and returns how many ran. A folder that
// does not exist lists no files and adds nothing. A file that fails to open is reported but is
// still passed in, as the empty array readAll gives.
int replay(const QStringList &folders, FuzzTarget target)
{
    int replayed = 0;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray input = file.readAll();
            target(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
            ++replayed;
        }
    }
    return replayed;
}

} // namespace

TEST(FuzzRegressions, EverySavedInputRunsCleanly)
{
    const QString regressions = QStringLiteral(NARUTE_FUZZ_REGRESSION_DIR);
    const QString corpus = QStringLiteral(NARUTE_FUZZ_CORPUS_DIR);
    // Each EXPECT_GT fails when its folders together hold no file at all, so a wrong or empty
    // folder setting cannot pass unnoticed.
    EXPECT_GT(replay({regressions + QStringLiteral("/parsers"), corpus + QStringLiteral("/parsers"),
                      QStringLiteral(NARUTE_TEST_DATA_DIR "/extract")},
                     &fuzzParsers),
              0);
    EXPECT_GT(replay({regressions + QStringLiteral("/codec"), corpus + QStringLiteral("/codec")}, &fuzzCodec), 0);
}
