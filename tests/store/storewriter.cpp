// Records listings into a store the way one program's exports do, in many
// small transactions, so that two of these running at once interleave.
// Usage: store_writer FOLDER BATCH COUNT
// Records listings 0 to COUNT-1 of batch BATCH and, between them, the same
// shared listings every writer records (batch 9, 0 to 49).

#include "storefixtures.h"
#include "store/savedlistingstore.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <vector>

using namespace narute;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const int batch = args[2].toInt();
    const int count = args[3].toInt();

    SavedListingStore store;
    if (const FileWriteResult opened = store.open(args[1]); !opened.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.reason));
        return 1;
    }
    constexpr int kChunk = 25;
    constexpr int kShared = 50;
    for (int start = 0; start < std::max(count, kShared); start += kChunk) {
        std::vector<RecData> records;
        for (int i = start; i < std::min(start + kChunk, count); ++i)
            records.push_back(numberedListing(batch, i));
        for (int i = start; i < std::min(start + kChunk, kShared); ++i)
            records.push_back(numberedListing(9, i));
        if (const FileWriteResult recorded = store.record(records, u"run "_s + args[2]); !recorded.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(recorded.reason));
            return 1;
        }
    }
    return 0;
}
