// Arabic keyboard tests — reaching the program's windows, and closing them.
#pragma once

#include <QObject>
#include <QString>

class QWidget;
class TextBox;

namespace Support {

// The text window's box, through its default instance, as the program
// reaches it.
TextBox *txt();

// Closes the keyboard, text and about windows, then waits until no window
// of the program is left: the teardown after each test.
void closeAllWindows();

// The control of that name inside `window`. A missing control ends the test
// with its name: every later step would only fail obscurely, or not at all.
QWidget *findControl(const QObject *window, const QString &name);
template <class Widget = QWidget> Widget *control(const QObject *window, const QString &name) {
    auto *widget = qobject_cast<Widget *>(findControl(window, name));
    if (!widget)
        qFatal("%s is not a %s", qPrintable(name), Widget::staticMetaObject.className());
    return widget;
}

// Waits until the window is shown on the screen; a window that never is
// ends the test.
void waitExposed(QWidget *window);

// QApplication::exec(), which ends with 1 after `ms` instead of hanging the
// test when the loop never quits.
int execGuarded(int ms = 5000);

} // namespace Support
