// Arabic keyboard — a push button with a literal caption.
#include "keyboard/CaptionButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// A mark with nothing to sit on is drawn on a dotted circle, the usual
// placeholder base, so the face is not blank.
QString shown(const QString &caption) {
    QString text = caption;
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    if (!text.isEmpty() && text.front().category() == QChar::Mark_NonSpacing)
        text.prepend(QChar(0x25CC));
    return text;
}

} // namespace

CaptionButton::CaptionButton(const QString &name, const QString &caption, const QRect &geometry,
                             const QColor &face, bool rightToLeft, QWidget *parent)
    : QPushButton(shown(caption), parent), m_caption(caption) {
    setObjectName(name);
    setAccessibleName(caption);
    setGeometry(geometry);
    QPalette colours = palette();
    colours.setColor(QPalette::Button, face);
    setPalette(colours);
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // A click takes the focus, so Enter and Space repeat it.
    setFocusPolicy(Qt::StrongFocus);
}

void CaptionButton::setCaption(const QString &caption) {
    m_caption = caption;
    setText(shown(caption));
}

void CaptionButton::paintEvent(QPaintEvent *) {
    // As QPushButton paints, but the painter takes the button's direction:
    // the style alone lays every label out left to right.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.setLayoutDirection(option.direction);
    painter.drawControl(QStyle::CE_PushButton, option);
}
