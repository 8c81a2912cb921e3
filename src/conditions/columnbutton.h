#pragma once

#include <QPushButton>

namespace narute {

// An output-column button Cmd_Col_p: it shows the caption of its field, is
// white when its column is exported and grey when not, and can be dragged
// onto another column button of the same panel to swap the two positions.
class ColumnButton : public QPushButton
{
    Q_OBJECT

public:
    ColumnButton(int position, QWidget *parent = nullptr);

    int position() const { return m_position; }
    void setExported(bool on);

    // The drag payload's own format; foreign text dropped on a button is
    // not a column position and is refused before it lands.
    static const QString &mimeType();

Q_SIGNALS:
    // A column button at position `source` was dropped here; -1 when the
    // payload named no position.
    void dropped(int source, int target);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool acceptsDrag(const QDropEvent *event) const;

    int m_position;
    QPoint m_pressPos;
    bool m_pressed = false;
};

} // namespace narute
