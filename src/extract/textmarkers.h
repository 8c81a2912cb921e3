#pragma once

#include "marker.h"

#include <QString>
#include <QStringView>

#include <optional>

// Marker search over page text. Pages are read by plain text search between
// fixed marker texts, not with an HTML parser. All positions are 0-based
// character offsets into the page; kNotFound (-1) means "not found".
//
// Marker searches fold ASCII letters only (a-z = A-Z), so positions in the
// folded view and in the page are always the same and a cut keeps the page's
// own letter case.
namespace narute::text {

inline constexpr qsizetype kNotFound = -1;

// First occurrence of marker starting at or after from, ASCII case folded.
qsizetype find(QStringView page, const Marker &marker, qsizetype from = 0);

// First occurrence starting at or after from, compared exactly.
qsizetype findExact(QStringView page, const Marker &marker, qsizetype from = 0);

// Last occurrence of marker whose last character lies at or before pos
// (ASCII case folded). This is the backward search used to step back from a
// found text to the link that precedes it.
qsizetype findLastEndingAtOrBefore(QStringView page, QStringView marker, qsizetype pos);

// The text from start up to just before end; nullopt when end lies before
// start or either lies outside the page.
std::optional<QStringView> cut(QStringView page, qsizetype start, qsizetype end);

// Whole-text pattern test: "*" stands for any run of characters (also none),
// every other character for itself, compared exactly. Anchored at both ends.
bool matches(QStringView page, QStringView pattern);

} // namespace narute::text
