// Arabic keyboard — a push button with a literal caption.
#pragma once

#include "keyboard/KeyFace.h"

#include <QPushButton>

// The caption is what the button types or names, character for character:
// no character marks a mnemonic, a lone combining mark stays visible, and a
// right-to-left button lays its caption out right to left, mirroring
// brackets and arrows as the bidi algorithm does. A button with a colour of
// its own paints its own face in it, whatever the desktop's style; one
// without keeps the style's face.
class CaptionButton : public QPushButton {
    Q_OBJECT

public:
    // Placed in its parent at `geometry`, its face in the colour `face` (an
    // invalid colour leaves the face to the style).
    CaptionButton(const QString &name, const QString &caption, const QRect &geometry,
                  const QColor &face, bool rightToLeft, QWidget *parent);

    QString caption() const { return m_caption; }
    QColor faceColour() const { return m_face; }

    // How far a press by other means than a click has come, from 0 (none,
    // nothing drawn) to 1, shown as a ring over the face.
    void setProgress(qreal progress);
    qreal progress() const { return m_progress; }

    // The face as it shows now.
    KeyFace::Look look() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintProgress(QPainter &painter) const;

    QString m_caption;
    QColor m_face;
    qreal m_progress = 0;
};
