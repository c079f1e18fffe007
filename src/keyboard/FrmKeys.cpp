// Arabic keyboard — the keyboard window.
#include "keyboard/FrmKeys.h"

#include "app/Icons.h"
#include "app/Twips.h"
#include "app/WindowSystem.h"
#include "textwin/FrmTxt.h"

#include <QMouseEvent>

FrmKeys::FrmKeys()
{
    setObjectName(QStringLiteral("FrmKeys"));
    setWindowTitle(QStringLiteral("لوحة المفاتيح العربية"));
    setWindowIcon(Icons::program());
    // Flags before geometry: setting them later would switch the window back
    // to frame placement.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);
    const QRect client = Twips::rect(2850, 4305, 6705, 2895);
    setGeometry(client);
    setFixedSize(client.size());
    setMouseTracking(true);
}

void FrmKeys::load()
{
    FrmTxt *txt = DefaultInstance<FrmTxt>::get();
    txt->show();
    txt->activateWindow();
    // The text window keeps the focus when the keyboard appears after it.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void FrmKeys::showEvent(QShowEvent *event)
{
    WindowSystem::skipTaskbar(this);
    QWidget::showEvent(event);
}

void FrmKeys::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // Only the window's own surface brings the text window back, not its
    // keys or panels.
    if (childAt(event->position().toPoint()))
        return;
    FrmTxt *txt = DefaultInstance<FrmTxt>::get();
    if (!txt->isVisible())
        txt->setVisible(true);
}

void FrmKeys::unload() { DefaultInstance<FrmTxt>::close(); }
