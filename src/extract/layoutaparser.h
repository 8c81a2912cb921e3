#pragma once

#include "pagecontent.h"

#include <QString>
#include <QStringView>

namespace narute {

// Which paging a layout A page belongs to: its next link and count stand in
// different places on result pages and on group pages.
enum class PageKind { Result, Group };

// Reads a page of layout A (entries in "box-shop-07"/"box-shop-08" blocks):
// a result page of mode C, or a group page reached from one.
PageContent Get_Data_Main(QStringView page, const QString &baseAddress, PageKind kind);

} // namespace narute
