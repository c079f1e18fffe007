// Arabic keyboard — how far a dwell has run, shown on the button.
#pragma once

#include <QWidget>

// A bar along the foot of the button it lies on, filling from the right as
// Arabic reads. It lies over the face, takes no input and leaves the button's
// own painting alone.
class DwellProgress : public QWidget {
    Q_OBJECT

public:
    explicit DwellProgress(QWidget *button);

    // 0 (just begun) to 1 (pressed).
    qreal value() const { return m_value; }
    void setValue(qreal value);

    // The filled part in the widget's coordinates.
    QRect filled() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect track() const;

    qreal m_value = 0;
};
