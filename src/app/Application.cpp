// Arabic keyboard — start-up.
#include "app/Application.h"

#include "keyboard/FrmKeys.h"
#include "textwin/FrmTxt.h"

#include <QApplication>
#include <QFontDatabase>

void Application::installFonts()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/NotoSansArabicUI-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/NotoSansArabicUI-Bold.ttf"));
    const QStringList arabic = QFontDatabase::applicationFontFamilies(id);
    if (arabic.isEmpty())
        return;
    QFont font = QApplication::font();
    // Latin captions fall through to the desktop's own family.
    font.setFamilies(arabic + QStringList{font.family()});
    QApplication::setFont(font);
}

FrmKeys *Application::start()
{
    QApplication::setApplicationName(QStringLiteral("arabic-keyboard"));
    QApplication::setApplicationVersion(QStringLiteral(ARABICKB_VERSION));
    // Names the desktop entry; on Wayland it is the app id the icon is found by.
    QGuiApplication::setDesktopFileName(QStringLiteral(ARABICKB_APP_ID));
    installFonts();
    FrmKeys *keys = DefaultInstance<FrmKeys>::get();
    keys->load();
    keys->show();
    // Where the platform activates every new window, hand the focus back.
    DefaultInstance<FrmTxt>::get()->activateWindow();
    return keys;
}
