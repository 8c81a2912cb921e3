/*
 * Draggable output-column button. A press records the spot; a move beyond the platform's drag
 * distance starts a copy drag that carries the button's position as text and in a private MIME
 * format. Dropping it on another enabled, visible button emits dropped(source, target) for the
 * panel to act on. Its background colour shows whether the column is exported.
 */
#include "columnbutton.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>

using namespace Qt::StringLiterals;

namespace narute {

ColumnButton::ColumnButton(int position, QWidget *parent)
    : QPushButton(parent)
    , m_position(position)
{
    // For example, position 3 is named Cmd_Col_3.
    setObjectName(u"Cmd_Col_"_s + QString::number(position));
    setAcceptDrops(true);
    setAutoDefault(false);
    // It never takes focus and never becomes a default button, so Tab and Enter never land on it.
    setFocusPolicy(Qt::NoFocus);
    setToolTip(u"ドラッグして他の項目と入れ替えます"_s);
    setExported(true);
}

const QString &ColumnButton::mimeType()
{
    static const QString type = u"application/x-narute-column-position"_s;
    return type;
}

void ColumnButton::setExported(bool on)
{
    QPalette p = palette();
    // White when exported, grey 192 when not; only the Button role changes.
    p.setColor(QPalette::Button, on ? QColor(255, 255, 255) : QColor(192, 192, 192));
    setPalette(p);
}

void ColumnButton::mousePressEvent(QMouseEvent *event)
{
    // Any button starts a drag; the button itself has nothing to click.
    m_pressed = true;
    // Kept both for the drag threshold and as the drag pixmap's hot spot.
    m_pressPos = event->position().toPoint();
    QPushButton::mousePressEvent(event);
}

void ColumnButton::mouseMoveEvent(QMouseEvent *event)
{
    // A move shorter than startDragDistance (Manhattan length) stays an ordinary button move.
    // Clearing m_pressed below means a drag starts at most once per press.
    if (!m_pressed || !isEnabled() || !isVisible()
        || (event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
        QPushButton::mouseMoveEvent(event);
        return;
    }
    m_pressed = false;
    // Drawn released before the drag starts, because exec blocks until the drop or cancel.
    setDown(false);
    auto *data = new QMimeData;
    const QString position = QString::number(m_position);
    data->setText(position);
    // acceptsDrag checks only the private format; the text copy is for other drop targets.
    data->setData(mimeType(), position.toLatin1());
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(grab());
    drag->setHotSpot(m_pressPos);
    drag->exec(Qt::CopyAction);
}

bool ColumnButton::acceptsDrag(const QDropEvent *event) const
{
    return isEnabled() && isVisible() && event->mimeData()->hasFormat(mimeType());
}

void ColumnButton::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDrag(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ColumnButton::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrag(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ColumnButton::dropEvent(QDropEvent *event)
{
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    bool ok = false;
    // An unparsable payload emits -1 so the panel can report it; a drop on the button's own
    // position emits nothing. The drop is accepted either way.
    const int source = QString::fromLatin1(event->mimeData()->data(mimeType())).toInt(&ok);
    event->acceptProposedAction();
    if (ok && source != m_position)
        Q_EMIT dropped(source, m_position);
    else if (!ok)
        Q_EMIT dropped(-1, m_position);
}

} // namespace narute
