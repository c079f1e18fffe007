// Arabic keyboard — the about window.
#pragma once

#include "app/DefaultInstance.h"

class Frm_About : public DefaultWindow<Frm_About> {
    Q_OBJECT

public:
    Frm_About();

    // Shows the about window through its default instance: a new one opens
    // centred, an open one comes to the front where the user left it.
    static void open();
};
