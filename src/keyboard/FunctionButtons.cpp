// Arabic keyboard — the buttons around the keys.
#include "keyboard/FunctionButtons.h"

namespace FunctionButtons {

namespace {
constexpr QRgb grey = qRgb(128, 128, 128);
constexpr QRgb silver = qRgb(224, 224, 224);
constexpr QRgb cream = qRgb(255, 255, 192);
constexpr QRgb pink = qRgb(255, 192, 255);

constexpr Action tab = Action::type(u"      ");
constexpr Action space = Action::type(u" ");
constexpr Action enter = Action::type(u"\r\n");
constexpr Action shift{Action::ShiftToggle};
constexpr Action copy{Action::CopyAll};
constexpr Action clear{Action::ClearText};
constexpr Action about{Action::About};
constexpr Action deleteBack{Action::DeleteBack};

constexpr std::array<Button, 8> table{{
    {"Cmdtab", u"Tab", 120, 960, 855, 375, grey, true, 48, tab, false, u"جدولة"},
    {"Cmdspace", u"Space", 1440, 1800, 3615, 375, grey, true, 97, space, false, u"مسافة"},
    {"ChkShift", u"Shift", 120, 1440, 1215, 375, grey, true, 98, shift, false, u"الطبقة الثانية"},
    {"Command1", u"Enter", 5280, 1080, 1095, 615, silver, true, 99, enter, false, u"سطر جديد"},
    {"Command2", u"\u0646\u0633\u062E \u0627\u0644\u0646\u0635", 120, 2400, 855, 375, cream, false,
     100, copy, false},
    {"Command3", u"\u0645\u0633\u062D \u0627\u0644\u0646\u0635", 1080, 2400, 855, 375, cream, false,
     101, clear, false},
    {"Command4", u"\u0639\u0646", 5760, 2400, 855, 375, pink, false, 102, about, false,
     u"عن البرنامج"},
    {"Command5", u"------>", 5520, 600, 855, 375, silver, true, 103, deleteBack, true,
     u"حذف للخلف"},
}};
} // namespace

const std::array<Button, 8> &buttons() {
    return table;
}

} // namespace FunctionButtons
