// Arabic keyboard tests — reaching the program's windows, and closing them.
#include "support/Windows.h"

#include "about/Frm_About.h"
#include "keyboard/FrmKeys.h"
#include "textwin/FrmTxt.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

TextBox *Support::txt() {
    return DefaultInstance<FrmTxt>::get()->txt();
}

void Support::closeAllWindows() {
    QPointer<QWidget> keys =
        DefaultInstance<FrmKeys>::isOpen() ? DefaultInstance<FrmKeys>::get() : nullptr;
    DefaultInstance<FrmKeys>::close();
    DefaultInstance<FrmTxt>::close();
    DefaultInstance<Frm_About>::close();
    QTRY_VERIFY(keys.isNull());
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

QWidget *Support::findControl(const QObject *window, const QString &name) {
    auto *widget = window->findChild<QWidget *>(name);
    if (!widget)
        qFatal("%s has no control %s", qPrintable(window->objectName()), qPrintable(name));
    return widget;
}

void Support::waitExposed(QWidget *window) {
    if (!QTest::qWaitForWindowExposed(window))
        qFatal("%s was never shown", qPrintable(window->objectName()));
}

int Support::execGuarded(int ms) {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(ms);
    return QApplication::exec();
}
