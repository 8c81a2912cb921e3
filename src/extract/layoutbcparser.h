#pragma once

#include "pagecontent.h"

#include <QString>
#include <QStringView>

namespace narute {

// Reads a result page of layout B (entries in "normalResultsBox" blocks).
PageContent Get_Data_Main2(QStringView page, const QString &baseAddress);

// Reads a group page of layout C (entries starting at an "<h4>" shop link).
PageContent Get_Data_Main3(QStringView page, const QString &baseAddress);

} // namespace narute
