// Arabic keyboard — the about window.
#pragma once

#include "lifecycle/DefaultInstance.h"

#include <array>

class LinkLabel;
class QPushButton;

// What the program is for, its version, and two links to web pages about it.
class Frm_About : public DefaultWindow<Frm_About> {
    Q_OBJECT

public:
    Frm_About();

    // Shows the about window through its default instance: a new one opens
    // centred, an open one comes to the front where the user left it.
    static void open();

    static constexpr int linkCount = 2;
    LinkLabel *linkLabel(int index) const { return m_links.at(index); }

protected:
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void addLabels();
    void addLinks();
    void addDwelling();
    void colourLabels();
    void linkClicked(int index);

    std::array<LinkLabel *, linkCount> m_links{};
    QPushButton *m_ok = nullptr;
};
