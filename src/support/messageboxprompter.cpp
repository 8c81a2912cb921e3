#include "messageboxprompter.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

QMessageBox::Icon boxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Critical: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Exclamation: return QMessageBox::Warning;
    case PromptIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The captions a Japanese desktop gives these buttons, whatever translations
// Qt has loaded.
void addButton(QMessageBox &box, QMessageBox::StandardButton button, const QString &caption, bool isDefault)
{
    box.addButton(button)->setText(caption);
    if (isDefault)
        box.setDefaultButton(button);
}

// The box sizes itself for its text and buttons, and leaves the title only
// a little more than its own width; the frame shows the title beside its
// icon and buttons and cuts it short. A zero-height item across the button
// row keeps the box as wide as the title needs.
void reserveTitleWidth(QMessageBox &box)
{
    constexpr int kFrameControls = 140; // the frame's icon and three buttons
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kFrameControls
        - grid->contentsMargins().left() - grid->contentsMargins().right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount() - 1, 0, 1,
                  grid->columnCount());
}

} // namespace

MessageBoxPrompter::MessageBoxPrompter(QWidget *parent)
    : m_parent(parent)
{
}

bool MessageBoxPrompter::prompt(const Prompt &prompt)
{
    return promptWithAction(prompt, PromptAction{});
}

bool MessageBoxPrompter::promptWithAction(const Prompt &prompt, const PromptAction &action)
{
    // The texts use Windows line ends and may carry "<" from a page or a
    // file: show them as plain text, never as markup.
    QString text = prompt.text;
    text.replace(u"\r\n"_s, u"\n"_s);
    QMessageBox box(boxIcon(prompt.icon), prompt.title, text, QMessageBox::NoButton, m_parent.data());
    box.setTextFormat(Qt::PlainText);
    reserveTitleWidth(box);
    QPushButton *extra = action.caption.isEmpty() ? nullptr : box.addButton(action.caption, QMessageBox::ActionRole);
    // The action runs once the box is closed, so it may show a box itself.
    const auto answered = [&](bool answer) {
        if (extra && box.clickedButton() == extra) {
            if (action.trigger)
                action.trigger();
            return true;
        }
        return answer;
    };
    switch (prompt.buttons) {
    case PromptButtons::Ok:
        addButton(box, QMessageBox::Ok, u"OK"_s, true);
        // Escape still means OK beside an extra button.
        box.setEscapeButton(QMessageBox::Ok);
        box.exec();
        return answered(true);
    case PromptButtons::YesNo:
        addButton(box, QMessageBox::Yes, u"はい(&Y)"_s, true);
        addButton(box, QMessageBox::No, u"いいえ(&N)"_s, false);
        return answered(box.exec() == QMessageBox::Yes);
    case PromptButtons::OkCancel:
        addButton(box, QMessageBox::Ok, u"OK"_s, true);
        addButton(box, QMessageBox::Cancel, u"キャンセル"_s, false);
        return answered(box.exec() == QMessageBox::Ok);
    }
    return false;
}

} // namespace narute
