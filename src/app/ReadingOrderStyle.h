// Arabic keyboard — the desktop's style, with menus painted in their reading order.
#pragma once

#include <QProxyStyle>

// Wraps whatever style the desktop chose and changes one thing: a menu item
// is painted with the painter in the item's own reading order. A painter
// starts in the application's direction, and the windows keep theirs left to
// right, so a right-to-left menu was painted as if it were left to right:
// some styles (Adwaita) then draw a shortcut on top of its Arabic text, and
// every style reads a mixed text such as "0.6 ثانية" backwards.
class ReadingOrderStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Takes ownership of the base style.
    explicit ReadingOrderStyle(QStyle *base) : QProxyStyle(base) {}

    // Makes the application's current style read menus in their order; once
    // for each style the application is given.
    static void install();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};
