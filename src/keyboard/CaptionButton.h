// Arabic keyboard — a push button with a literal caption.
#pragma once

#include <QPushButton>

// The caption is what the button types or names, character for character:
// no character marks a mnemonic, a lone combining mark stays visible, and a
// right-to-left button lays its caption out right to left, mirroring
// brackets and arrows as the bidi algorithm does.
class CaptionButton : public QPushButton {
    Q_OBJECT

public:
    // Placed in its parent at `geometry`, its face in the colour `face`.
    CaptionButton(const QString &name, const QString &caption, const QRect &geometry,
                  const QColor &face, bool rightToLeft, QWidget *parent);

    QString caption() const { return m_caption; }
    // For a caption that follows a choice of the user's, such as the digits.
    void setCaption(const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
};
