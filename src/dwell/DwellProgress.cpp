// Arabic keyboard — how far a dwell has run, shown on the button.
#include "dwell/DwellProgress.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

DwellProgress::DwellProgress(QWidget *button) : QWidget(button) {
    setObjectName(QStringLiteral("DwellProgress"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(button->rect());
    // Follows the button if it is resized while the pointer rests on it.
    button->installEventFilter(this);
}

void DwellProgress::setValue(qreal value) {
    value = std::clamp(value, qreal(0), qreal(1));
    if (value == m_value)
        return;
    m_value = value;
    update(track());
}

QRect DwellProgress::track() const {
    // Thick enough to see on a 25-pixel key, thin enough to leave its caption.
    const int thickness = std::max(3, height() / 7);
    return QRect(1, height() - thickness - 1, std::max(0, width() - 2), thickness);
}

QRect DwellProgress::filled() const {
    QRect bar = track();
    const int length = int(std::lround(bar.width() * m_value));
    bar.setLeft(bar.right() + 1 - length);
    return bar;
}

bool DwellProgress::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void DwellProgress::paintEvent(QPaintEvent *) {
    // Dark on light and light on dark: readable on every face colour and
    // in dark themes alike.
    QPainter painter(this);
    painter.fillRect(track(), QColor(255, 255, 255, 170));
    painter.fillRect(filled(), QColor(0, 0, 128));
}
