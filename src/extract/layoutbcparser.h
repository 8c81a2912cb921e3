#pragma once

#include <QString>
#include <QStringView>

namespace narute {

class RunContext;

// Reads a result page of layout B (entries in "normalResultsBox" blocks).
QString Get_Data_Main2(RunContext &context, QStringView page, int &counter, const QString &prefecture,
                       const QString &city, const QString &searchWord);

// Reads a group page of layout C (entries starting at an "<h4>" shop link).
QString Get_Data_Main3(RunContext &context, QStringView page, int &counter, const QString &prefecture,
                       const QString &city, const QString &searchWord);

} // namespace narute
