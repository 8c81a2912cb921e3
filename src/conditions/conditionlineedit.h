#pragma once

#include <QLineEdit>

namespace narute {

// The keyword, name and municipality filter boxes: the whole text is selected when the box gets
// the focus, the background turns light yellow while it has it, and Enter
// moves on to the next control as Tab would.
class ConditionLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ConditionLineEdit(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setBackground(const QColor &colour);
};

} // namespace narute
