#pragma once

#include "base/searchconditions.h"

#include <QWidget>

class QPushButton;

namespace narute {

class AreaSelector;
class ColumnPanel;
class HistoryPanel;
class RunOptionsPanel;
class SavedStoreBox;
class SearchModePanel;

// Pic1, the part of the main window that holds every condition: the search
// mode and industry (step 1), the area (step 2), the output columns
// (step 3), the options, the buttons that act on them and the history. The
// window disables it while a download runs and after an error.
class MainPanel : public QWidget
{
    Q_OBJECT

public:
    explicit MainPanel(QWidget *parent = nullptr);

    // What the controls hold, as a download reads it; the network values are
    // the window's.
    SearchConditions conditions() const;

    SearchModePanel *search() const { return m_search; }
    AreaSelector *area() const { return m_area; }
    ColumnPanel *columns() const { return m_columns; }
    RunOptionsPanel *options() const { return m_options; }
    HistoryPanel *history() const { return m_history; }
    SavedStoreBox *savedStore() const { return m_savedStore; }
    QPushButton *downloadButton() const { return m_download; }
    QPushButton *resetButton() const { return m_reset; }
    QPushButton *networkButton() const { return m_network; }

private:
    void arrangeTabOrder();

    SearchModePanel *m_search;
    AreaSelector *m_area;
    ColumnPanel *m_columns;
    RunOptionsPanel *m_options;
    HistoryPanel *m_history;
    SavedStoreBox *m_savedStore;
    QPushButton *m_download;
    QPushButton *m_reset;
    QPushButton *m_network;
};

} // namespace narute
