// Arabic keyboard — what the keyboard tests share: the running program and
// the user's mouse on its keyboard window.
#pragma once

#include "about/Frm_About.h"
#include "app/Application.h"
#include "keyboard/FrmKeys.h"
#include "textwin/FrmTxt.h"
#include "textwin/TextBox.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

struct KeyboardFixture {
    FrmKeys *keys = nullptr;

    void start() {
        keys = Application::start();
        QVERIFY(QTest::qWaitForWindowExposed(keys));
    }

    static void stop() {
        QPointer<QWidget> window =
            DefaultInstance<FrmKeys>::isOpen() ? DefaultInstance<FrmKeys>::get() : nullptr;
        DefaultInstance<FrmKeys>::close();
        DefaultInstance<FrmTxt>::close();
        DefaultInstance<Frm_About>::close();
        QTRY_VERIFY(window.isNull());
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    static TextBox *txt() { return DefaultInstance<FrmTxt>::get()->txt(); }

    template <class Widget = QWidget> Widget *control(const QString &name) const {
        return keys->findChild<Widget *>(name);
    }

    bool shifted() const { return control<QPushButton>(QStringLiteral("ChkShift"))->isChecked(); }

    // A click at a point of the window, found under the pointer as for a user.
    void clickAt(QPoint point) const {
        QTest::mouseClick(keys->windowHandle(), Qt::LeftButton, {}, point);
    }

    static QPoint centreIn(QWidget *window, QWidget *control) {
        return control->mapTo(window, control->rect().center());
    }

    void click(const QString &name) const { clickAt(centreIn(keys, control(name))); }

    void setLayer(bool shift) const {
        if (shifted() != shift)
            click(QStringLiteral("ChkShift"));
    }

    // Where the user finds a key, from its place in twips in its panel,
    // which stands at (240, -120) in the window.
    static QPoint keyCentre(int left, int top) {
        return QPoint((240 + left) / 15 + 12, (top - 120) / 15 + 12);
    }
};
