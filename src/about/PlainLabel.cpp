// Arabic keyboard — a label whose CR LF shows as one line break.
#include "about/PlainLabel.h"

#include <QPainter>
#include <QStyle>

void PlainLabel::paintEvent(QPaintEvent *) {
    QString shown = text();
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const Qt::LayoutDirection direction = shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const Qt::Alignment align = QStyle::visualAlignment(direction, alignment());

    // Where QLabel would lay the text: a framed label without an indent of
    // its own keeps half an x clear on its aligned sides.
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int inset = indent();
    if (inset < 0 && frameWidth())
        inset = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (inset > 0)
        area.adjust(align & Qt::AlignLeft ? inset : 0, align & Qt::AlignTop ? inset : 0,
                    align & Qt::AlignRight ? -inset : 0, align & Qt::AlignBottom ? -inset : 0);

    QPainter painter(this);
    drawFrame(&painter);
    const int flags =
        int(align) | (wordWrap() ? Qt::TextWordWrap : 0) |
        (direction == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    style()->drawItemText(&painter, area, flags, palette(), isEnabled(), shown, foregroundRole());
}
