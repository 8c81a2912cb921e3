#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace narute {

// The version page of the help window: txt_SoftName, txt_Ver
// ("バージョン： Ver " + major.minor.revision), txt_comp and txt_URL, all
// from the program's own data.
class HelpVersionPage final : public QFrame
{
    Q_OBJECT

public:
    explicit HelpVersionPage(QWidget *parent = nullptr);

Q_SIGNALS:
    // txt_URL was clicked.
    void homePageRequested();
};

} // namespace narute
