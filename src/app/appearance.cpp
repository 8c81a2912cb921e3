/*
 * Sets the application's look once at startup: the Fusion style wrapped in FocusFrameStyle, a
 * 10-point font taken from the first installed family in a fixed list of Japanese fonts, and Qt's
 * own Japanese translations.
 */
#include "appearance.h"

#include "focusframestyle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace narute {

void applyAppearance(QApplication &app)
{
    // QApplication takes ownership of the style object passed to setStyle.
    QApplication::setStyle(new FocusFrameStyle(QStyleFactory::create(u"Fusion"_s)));

    // The first Japanese font present; without one Qt's default stays.
    const QStringList families = QFontDatabase::families();
    for (const QString &family : {u"IPAPGothic"_s, u"IPAGothic"_s, u"Noto Sans CJK JP"_s, u"TakaoPGothic"_s}) {
        if (families.contains(family)) {
            QFont font(family);
            font.setPointSize(10);
            QApplication::setFont(font);
            break;
        }
    }

    // The translator is parented to the application, so it is deleted with it. If the Japanese
    // qtbase catalogue is not found in Qt's translations folder, nothing is installed and Qt's
    // strings stay in English.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), u"qtbase"_s, u"_"_s,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

} // namespace narute
