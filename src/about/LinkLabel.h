// Arabic keyboard — a label that links to a web address.
#pragma once

#include <QLabel>

// One element of a collection of links: it knows its index and its address
// (the tag), underlines itself while the pointer is well inside it, and
// reports a click with its index.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    LinkLabel(int index, const QString &caption, const QString &tag, QWidget *parent = nullptr);

    int index() const { return m_index; }
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    bool isUnderlined() const { return font().underline(); }
    void setUnderlined(bool on);

    // The hover rule, in twips from the label's top-left corner: inside only
    // when more than 40 twips from every edge. Bounds are single precision.
    static bool isInside(float x, float y, float width, float height);

signals:
    void clicked(int index);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_index;
    QString m_tag;
};
