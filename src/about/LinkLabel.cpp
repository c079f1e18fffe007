// Arabic keyboard — a label that links to a web address.
#include "about/LinkLabel.h"

#include "lifecycle/Twips.h"

#include <QMouseEvent>

namespace {
constexpr float hoverMargin = 40.0f; // twips
}

LinkLabel::LinkLabel(int index, const QString &caption, const QString &tag, QWidget *parent)
    : QLabel(caption, parent), m_index(index), m_tag(tag) {
    setObjectName(QStringLiteral("link_Label_%1").arg(index));
    setMouseTracking(true);
}

void LinkLabel::setUnderlined(bool on) {
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}

bool LinkLabel::isInside(float x, float y, float width, float height) {
    const float right = width - hoverMargin;
    const float bottom = height - hoverMargin;
    return x > hoverMargin && x < right && y > hoverMargin && y < bottom;
}

void LinkLabel::mouseMoveEvent(QMouseEvent *event) {
    const QPointF px = event->position();
    // The size is read anew each time: the label may have been resized.
    setUnderlined(isInside(Twips::fromPx(float(px.x())), Twips::fromPx(float(px.y())),
                           Twips::fromPx(float(width())), Twips::fromPx(float(height()))));
}

void LinkLabel::mousePressEvent(QMouseEvent *event) {
    // Taken here, so that the release comes back to this label.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event) {
    // A click is a press and a release on the label itself, as for a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
}
