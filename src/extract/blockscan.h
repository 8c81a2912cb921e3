#pragma once

#include "textmarkers.h"

#include <QString>
#include <QStringView>

#include <stdexcept>

namespace narute {

// A cut the reader cannot make: its end lies before its start, or it starts
// from a position that was not found. It never leaves the reader, which
// turns it into the page's cut failure; the stage of the entry it came from
// fills in the checkpoint.
class CutError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    QString checkpoint;
};

// Runs one stage of an entry; a cut that fails inside it names the stage's
// checkpoint.
template <typename Stage>
void atCheckpoint(const QString &checkpoint, Stage &&stage)
{
    try {
        stage();
    } catch (CutError &error) {
        error.checkpoint = checkpoint;
        throw;
    }
}

// Marker search over one entry block, with the strictness of the scan: a
// search that starts from a position that was not found has nowhere to start
// and is a cut error, which the reader traps like any other broken block.
class BlockScan
{
public:
    explicit BlockScan(QStringView text) : m_text(text) {}

    QStringView text() const { return m_text; }

    // First occurrence (ASCII case folded) at or after from; kNotFound if none.
    qsizetype find(const text::Marker &marker, qsizetype from) const;
    // Case-sensitive test anywhere in the block.
    bool contains(const text::Marker &marker) const;
    // Start of the last occurrence that ends before pos.
    qsizetype lastEndingBefore(const text::Marker &marker, qsizetype pos) const;
    // The text after the marker found at markerPos, up to just before end.
    QString between(qsizetype markerPos, const text::Marker &marker, qsizetype end) const;
    // The text from start up to just before end.
    QString slice(qsizetype start, qsizetype end) const;

    static bool found(qsizetype pos) { return pos != text::kNotFound; }

private:
    QStringView m_text;
};

} // namespace narute
