// Arabic keyboard — the desktop's style, with menus painted in their reading order.
#include "app/ReadingOrderStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

void ReadingOrderStyle::install() {
    QStyle *current = QApplication::style();
    if (qobject_cast<ReadingOrderStyle *>(current))
        return;
    QApplication::setStyle(new ReadingOrderStyle(current));
}

void ReadingOrderStyle::drawControl(ControlElement element, const QStyleOption *option,
                                    QPainter *painter, const QWidget *widget) const {
    const Qt::LayoutDirection painterDirection = painter->layoutDirection();
    if (element != CE_MenuItem || painterDirection == option->direction) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    painter->setLayoutDirection(option->direction);
    QProxyStyle::drawControl(element, option, painter, widget);
    painter->setLayoutDirection(painterDirection);
}
