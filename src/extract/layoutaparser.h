#pragma once

#include <QString>
#include <QStringView>

namespace narute {

class RunContext;

// Reads a result page of layout A (entries in "box-shop-07"/"box-shop-08"
// blocks), and the group pages reached from it. Returns the CSV lines of the
// page; counter advances by the records produced.
QString Get_Data_Main(RunContext &context, QStringView page, int &counter, const QString &prefecture,
                      const QString &city, const QString &searchWord);

} // namespace narute
