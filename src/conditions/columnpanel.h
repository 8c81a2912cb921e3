#pragma once

#include "output/recordline.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QPlainTextEdit;

namespace narute {

class ColumnButton;

// Step 3 of the window: the twelve output positions (button Cmd_Col_p with
// the field's caption, switch Chk_Col_p "出力" below it), the four output
// options and the live sample Txt_Col_Sample.
class ColumnPanel : public QWidget
{
    Q_OBJECT

public:
    using ErrorReport = std::function<void(const QString &description, const QString &tag)>;

    explicit ColumnPanel(QWidget *parent = nullptr);

    // Position p shows field p, every switch on, the options cleared.
    void resetColumns();

    // The positions as the buttons and switches hold them, with the quoting
    // option.
    ColumnSet columnSet() const;
    // Sets every position's field, caption and switch; fields must be 0-13.
    void setColumnSet(const ColumnSet &columns);

    bool withTitle() const;
    bool faxOnly() const;
    bool mailOnly() const;
    void setOptions(bool withTitle, bool quote, bool faxOnly, bool mailOnly);

    void Chk_Col_Click(int position);
    void Cmd_Col_OLEDragDrop(int source, int target);
    void View_Col_Sample();

    ColumnButton *columnButton(int position) const { return m_buttons[size_t(position)]; }
    QCheckBox *columnSwitch(int position) const { return m_switches[size_t(position)]; }

    void setErrorReport(ErrorReport report) { m_report = std::move(report); }

private:
    void showField(int position, int field);

    std::array<ColumnButton *, kColumnPositions> m_buttons{};
    std::array<QCheckBox *, kColumnPositions> m_switches{};
    std::array<int, kColumnPositions> m_fields{};
    QCheckBox *m_title;
    QCheckBox *m_quote;
    QCheckBox *m_fax;
    QCheckBox *m_mail;
    QPlainTextEdit *m_sample;
    ErrorReport m_report;
};

} // namespace narute
