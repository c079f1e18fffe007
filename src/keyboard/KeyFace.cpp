// Arabic keyboard — the face of a button that has a colour of its own.
#include "keyboard/KeyFace.h"

#include <QCoreApplication>
#include <QHashFunctions>
#include <QPainter>
#include <QPixmap>

#include <unordered_map>

namespace KeyFace {

namespace {

// The classic 3-D colours, fixed: the face is the program's look, so a dark
// desktop palette neither darkens the edges nor lightens the caption.
const QColor highlight(255, 255, 255);
const QColor light(223, 223, 223);
const QColor shadow(128, 128, 128);
const QColor darkShadow(0, 0, 0);
const QColor ink(0, 0, 0);
const QColor greyedInk(128, 128, 128);

// The default button's black frame goes round the 3-D edge.
int frameWidth(const Look &look) {
    return look.isDefault ? 1 : 0;
}

// Top and left in one colour, bottom and right (with both far corners) in
// the other.
void bevel(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

void drawEdges(QPainter &painter, const Look &look) {
    QRect r(QPoint(0, 0), look.size);
    if (look.isDefault) {
        bevel(painter, r, darkShadow, darkShadow);
        r.adjust(1, 1, -1, -1);
    }
    const QRect inner = r.adjusted(1, 1, -1, -1);
    switch (look.relief) {
    case Relief::Raised:
        bevel(painter, r, highlight, darkShadow);
        bevel(painter, inner, light, shadow);
        break;
    case Relief::Pushed:
        bevel(painter, r, shadow, shadow);
        break;
    case Relief::Sunken:
        bevel(painter, r, shadow, highlight);
        bevel(painter, inner, darkShadow, light);
        break;
    }
}

// Every other pixel, so the mark reads as dotted at any face colour.
void drawFocusMark(QPainter &painter, const QRect &r) {
    for (int x = r.left(); x <= r.right(); x += 2) {
        painter.fillRect(x, r.top(), 1, 1, ink);
        painter.fillRect(x, r.bottom(), 1, 1, ink);
    }
    for (int y = r.top(); y <= r.bottom(); y += 2) {
        painter.fillRect(r.left(), y, 1, 1, ink);
        painter.fillRect(r.right(), y, 1, 1, ink);
    }
}

void drawWhole(QPainter &painter, const Look &look) {
    painter.fillRect(QRect(QPoint(0, 0), look.size), look.colour);
    drawEdges(painter, look);
    const bool pressedIn = look.relief != Relief::Raised;
    const QPoint shift = pressedIn ? QPoint(1, 1) : QPoint();
    const QRect area = captionArea(look);
    if (!look.text.isEmpty()) {
        painter.save();
        painter.setPen(look.enabled ? ink : greyedInk);
        painter.setFont(look.font);
        // The painter's direction is what lays the text out right to left,
        // mirroring brackets and arrows.
        painter.setLayoutDirection(look.direction);
        painter.drawText(area.translated(shift), Qt::AlignCenter | Qt::TextSingleLine, look.text);
        painter.restore();
    }
    if (look.focus) {
        const int inset = 3 + frameWidth(look);
        drawFocusMark(painter,
                      QRect(QPoint(0, 0), look.size).adjusted(inset, inset, -inset, -inset));
    }
}

// Faces are looked up on every press and release, so the key is the look
// itself, hashed and compared field by field, not a string built from it.
struct LookHash {
    size_t operator()(const Look &look) const noexcept {
        return qHashMulti(0, look.size.width(), look.size.height(), look.dpr, look.colour.rgba(),
                          look.text, look.font, int(look.direction), int(look.relief), look.focus,
                          look.isDefault, look.enabled);
    }
};

struct SameLook {
    bool operator()(const Look &a, const Look &b) const {
        return a.size == b.size && a.dpr == b.dpr && a.colour == b.colour && a.text == b.text &&
               a.font == b.font && a.direction == b.direction && a.relief == b.relief &&
               a.focus == b.focus && a.isDefault == b.isDefault && a.enabled == b.enabled;
    }
};

// A keyboard shows a few hundred looks at most (each key in each state);
// more means the looks keep changing (screens, fonts): then all are made
// again as they are shown.
constexpr size_t keptFaces = 1024;

using Faces = std::unordered_map<Look, QPixmap, LookHash, SameLook>;

Faces &kept() {
    static Faces faces;
    // Pixmaps go before the application that made them.
    static const bool cleared = [] {
        qAddPostRoutine([] { faces.clear(); });
        return true;
    }();
    Q_UNUSED(cleared);
    return faces;
}

} // namespace

QRect captionArea(const Look &look) {
    // A wide caption may cover the inner edge, as it would on a narrow face
    // of the classic look, rather than lose a letter.
    const int edge = frameWidth(look) + 1;
    return QRect(QPoint(0, 0), look.size).adjusted(edge, edge, -edge, -edge);
}

QPixmap face(const Look &look) {
    Faces &faces = kept();
    if (const auto found = faces.find(look); found != faces.end())
        return found->second;
    QPixmap pixmap(look.size * look.dpr);
    pixmap.setDevicePixelRatio(look.dpr);
    {
        QPainter painter(&pixmap);
        drawWhole(painter, look);
    }
    if (faces.size() >= keptFaces)
        faces.clear();
    faces.emplace(look, pixmap);
    return pixmap;
}

void paint(QPainter &painter, const QRect &area, const Look &look) {
    // A neighbour's repaint touches a one-pixel sliver of this face: its
    // edge and colour need no caption laid out.
    if (!area.intersects(captionArea(look))) {
        painter.save();
        painter.setClipRect(area);
        painter.fillRect(area, look.colour);
        drawEdges(painter, look);
        painter.restore();
        return;
    }
    const QPixmap whole = face(look);
    const QRectF source(QPointF(area.topLeft()) * look.dpr, QSizeF(area.size()) * look.dpr);
    painter.drawPixmap(QRectF(area), whole, source);
}

} // namespace KeyFace
