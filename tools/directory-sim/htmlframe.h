#pragma once

#include "directory-sim/layout.h"

#include <QString>

namespace narute::sim {

// The frame around every page of a layout: doctype, head with scripts,
// header navigation with the search box, footer, and the comments a real
// page carries. Nothing in the frame holds a marker the program reads.
class HtmlFrame
{
public:
    static QString page(Layout layout, const QString &title, const QString &word, const QString &body);
};

} // namespace narute::sim
