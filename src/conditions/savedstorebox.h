#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace narute {

// How many listings the store of saved listings holds, and the button that
// empties it (the window asks first).
class SavedStoreBox : public QWidget
{
    Q_OBJECT

public:
    explicit SavedStoreBox(QWidget *parent = nullptr);

    // Nothing when the store's file is there but cannot be read: the button
    // stays on so that a damaged store can be emptied. It is off while the
    // store is empty and until a count is shown.
    void setSavedCount(std::optional<qint64> count);

    // The team's count from the shared store, shown only while one is set:
    // the keys its listings are matched by, "約" before an estimate;
    // nothing yet or unknown shows "－".
    void setTeamCountShown(bool shown);
    void setTeamCount(std::optional<qint64> keys, bool estimated = false);

    QLabel *countLabel() const { return m_count; }
    QLabel *teamCountLabel() const { return m_teamCount; }
    QPushButton *forgetButton() const { return m_forget; }

Q_SIGNALS:
    void forgetRequested();

private:
    QLabel *m_count;
    QLabel *m_teamCount;
    QPushButton *m_forget;
};

} // namespace narute
