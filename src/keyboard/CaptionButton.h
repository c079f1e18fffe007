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
    // For a caption that follows a choice of the user's, such as the digits.
    void setCaption(const QString &caption);
    QColor faceColour() const { return m_face; }

    // The face as it shows now.
    KeyFace::Look look() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QColor m_face;
};
