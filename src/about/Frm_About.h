// Arabic keyboard — the about window.
#pragma once

#include "app/DefaultInstance.h"

class Frm_About : public DefaultWindow<Frm_About> {
    Q_OBJECT

public:
    Frm_About();
};
