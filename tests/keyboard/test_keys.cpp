// Arabic keyboard — the keyboard window as the user clicks and types on it.
#include "fixture.h"

#include "keyboard/FunctionButtons.h"
#include "keyboard/KeyTable.h"

#include <QClipboard>

#include <set>

namespace {

// The layout as designed, written out apart from the program's own table, so
// that a wrong entry in either shows.
struct Expected {
    int index;
    bool shift;
    int left;
    int top;
    const char16_t *types;
};

const Expected layout[] = {
    {1, true, 4440, 1440, u"\u061F"},         {2, false, 360, 480, u"\u0630"},
    {3, false, 840, 240, u"\u0031"},          {4, false, 1200, 240, u"\u0032"},
    {5, false, 1560, 240, u"\u0033"},         {6, false, 1920, 240, u"\u0034"},
    {7, false, 2280, 240, u"\u0035"},         {8, false, 2640, 240, u"\u0036"},
    {9, false, 3000, 240, u"\u0037"},         {10, false, 3360, 240, u"\u0038"},
    {11, false, 3720, 240, u"\u0039"},        {12, false, 4080, 240, u"\u0030"},
    {13, false, 4560, 240, u"\u002D"},        {14, false, 4920, 240, u"\u003D"},
    {15, false, 5280, 240, u"\u005C"},        {16, false, 840, 720, u"\u0636"},
    {17, false, 1200, 720, u"\u0635"},        {18, false, 1560, 720, u"\u062B"},
    {19, false, 1920, 720, u"\u0642"},        {20, false, 2280, 720, u"\u0641"},
    {21, false, 2640, 720, u"\u063A"},        {22, false, 3000, 720, u"\u0639"},
    {23, false, 3360, 720, u"\u0647"},        {24, false, 3720, 720, u"\u062E"},
    {25, false, 4080, 720, u"\u062D"},        {26, false, 4440, 720, u"\u062C"},
    {27, false, 4800, 720, u"\u062F"},        {28, false, 960, 1080, u"\u0634"},
    {29, false, 1320, 1080, u"\u0633"},       {30, false, 1680, 1080, u"\u064A"},
    {31, false, 2040, 1080, u"\u0628"},       {32, false, 2400, 1080, u"\u0644"},
    {33, false, 2760, 1080, u"\u0627"},       {34, false, 3120, 1080, u"\u062A"},
    {35, false, 3480, 1080, u"\u0646"},       {36, false, 3840, 1080, u"\u0645"},
    {37, false, 4200, 1080, u"\u0643"},       {38, false, 4560, 1080, u"\u0637"},
    {39, false, 1200, 1440, u"\u0626"},       {40, false, 1560, 1440, u"\u0621"},
    {41, false, 1920, 1440, u"\u0624"},       {42, false, 2280, 1440, u"\u0631"},
    {43, false, 2640, 1440, u"\u0644\u0627"}, {44, false, 3000, 1440, u"\u0649"},
    {45, false, 3360, 1440, u"\u0629"},       {46, false, 3720, 1440, u"\u0648"},
    {47, false, 4080, 1440, u"\u0632"},       {48, false, 4440, 1440, u"\u0638"},
    {49, true, 4080, 1440, u"\u002E"},        {50, true, 3720, 1440, u"\u002C"},
    {51, true, 3360, 1440, u"\u2019"},        {52, true, 3000, 1440, u"\u0622"},
    {53, true, 2640, 1440, u"\u0644\u0622"},  {54, true, 2280, 1440, u"\u007B"},
    {55, true, 1920, 1440, u"\u007D"},        {56, true, 1560, 1440, u"\u064B"},
    {57, true, 1200, 1440, u"\u007E"},        {58, true, 4560, 1080, u"\u0022"},
    {59, true, 4200, 1080, u"\u003A"},        {60, true, 3840, 1080, u"\u002F"},
    {61, true, 3480, 1080, u"\u060C"},        {62, true, 3120, 1080, u""},
    {63, true, 2760, 1080, u"\u0623"},        {64, true, 2400, 1080, u"\u0644\u0623"},
    {65, true, 2040, 1080, u"\u005B"},        {66, true, 1680, 1080, u"\u005D"},
    {67, true, 1320, 1080, u"\u064B"},        {68, true, 960, 1080, u"\u0650"},
    {69, true, 4800, 720, u"\u003E"},         {70, true, 4440, 720, u"\u003C"},
    {71, true, 4080, 720, u"\u061B"},         {72, true, 3720, 720, u"\u00D7"},
    {73, true, 3360, 720, u"\u00F7"},         {74, true, 3000, 720, u"\u2018"},
    {75, true, 2640, 720, u"\u0625"},         {76, true, 2280, 720, u"\u0644\u0625"},
    {77, true, 1920, 720, u"\u064C"},         {78, true, 1560, 720, u"\u064F"},
    {79, true, 1200, 720, u"\u064B"},         {80, true, 840, 720, u"\u064E"},
    {81, true, 5280, 240, u"\u007C"},         {82, true, 4920, 240, u"\u002B"},
    {83, true, 4560, 240, u"\u005F"},         {84, true, 4080, 240, u"\u0029"},
    {85, true, 3720, 240, u"\u0028"},         {86, true, 3360, 240, u"\u002A"},
    {87, true, 3000, 240, u"\u0026"},         {88, true, 2640, 240, u"\u005E"},
    {89, true, 2280, 240, u"\u0025"},         {90, true, 1920, 240, u"\u0024"},
    {91, true, 1560, 240, u"\u0023"},         {92, true, 1200, 240, u"\u0040"},
    {93, true, 840, 240, u"\u0021"},          {94, true, 360, 480, u"\u0651"},
};

} // namespace

class TestKeys : public QObject {
    Q_OBJECT

    KeyboardFixture ui;

private slots:
    void init() { ui.start(); }
    void cleanup() { KeyboardFixture::stop(); }

    void tableHoldsEachKeyOnceWithATwinInsideItsPanel() {
        const auto &keys = KeyTable::keys();
        std::set<int> indices;
        std::set<int> tabs{0, 49}; // the two panels
        for (const FunctionButtons::Button &button : FunctionButtons::buttons())
            QVERIFY2(tabs.insert(button.tabPosition).second, button.name);
        const QRect panel(0, 0, 5775, 1935);
        for (const KeyTable::Key &key : keys) {
            QVERIFY(indices.insert(key.index).second);
            QVERIFY(tabs.insert(KeyTable::tabPosition(key)).second);
            QVERIFY(panel.contains(QRect(key.left, key.top, KeyTable::size, KeyTable::size)));
            const int twins =
                int(std::count_if(keys.begin(), keys.end(), [&](const KeyTable::Key &k) {
                    return k.left == key.left && k.top == key.top;
                }));
            QCOMPARE(twins, 2);
        }
        QCOMPARE(*indices.begin(), 1);
        QCOMPARE(*indices.rbegin(), 94);
        QCOMPARE(int(tabs.size()), 104);
        QCOMPARE(*tabs.rbegin(), 103);
    }

    void eachKeyTypesExactlyItsCaption_data() {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("types");
        for (const Expected &key : layout)
            QTest::addRow("key %d", key.index)
                << key.shift << KeyboardFixture::keyCentre(key.left, key.top)
                << QString::fromUtf16(key.types);
    }

    // Clicked where the user sees it, in its layer: the twin of the other
    // layer at the same place must not answer.
    void eachKeyTypesExactlyItsCaption() {
        QFETCH(bool, shift);
        QFETCH(QPoint, place);
        QFETCH(QString, types);
        ui.setLayer(shift);
        ui.clickAt(place);
        QCOMPARE(KeyboardFixture::txt()->text(), types);
    }

    void sharedEdgeGoesToTheRightHandOrLowerKey_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("types");
        // Keys 31 (2040, 1080) and 32 (2400, 1080) share panel column 160.
        QTest::newRow("right-hand key") << QPoint(16 + 160, -8 + 72 + 12) << QStringLiteral("ل");
        QTest::newRow("left of the shared column")
            << QPoint(16 + 159, -8 + 72 + 12) << QStringLiteral("ب");
        // Keys 17 (1200, 720) and 29 (1320, 1080) share panel row 72.
        QTest::newRow("lower key") << QPoint(16 + 95, -8 + 72) << QStringLiteral("س");
        QTest::newRow("above the shared row") << QPoint(16 + 95, -8 + 71) << QStringLiteral("ص");
    }

    void sharedEdgeGoesToTheRightHandOrLowerKey() {
        QFETCH(QPoint, point);
        QFETCH(QString, types);
        ui.clickAt(point);
        QCOMPARE(KeyboardFixture::txt()->text(), types);
    }

    void shiftIsALockThatTheToggleAloneReleases() {
        QWidget *base = ui.control(QStringLiteral("Picture1"));
        const QPoint corner = KeyboardFixture::keyCentre(360, 480);
        QVERIFY(!ui.shifted());
        QVERIFY(base->isVisible());
        QCOMPARE(ui.keys->childAt(corner)->objectName(), QStringLiteral("CmdKeylarg_2"));

        ui.click(QStringLiteral("ChkShift"));
        QVERIFY(ui.shifted());
        QVERIFY(!base->isVisible());
        for (int i = 0; i < 3; ++i)
            ui.clickAt(corner);
        ui.click(QStringLiteral("Cmdspace"));
        QVERIFY(ui.shifted());
        QCOMPARE(KeyboardFixture::txt()->text(), QStringLiteral("ّّّ "));
        QCOMPARE(ui.keys->childAt(corner)->objectName(), QStringLiteral("CmdKeylarg_94"));

        ui.click(QStringLiteral("ChkShift"));
        QVERIFY(!ui.shifted());
        QVERIFY(base->isVisible());
        QCOMPARE(ui.keys->childAt(corner)->objectName(), QStringLiteral("CmdKeylarg_2"));
    }

    void functionButtonsWorkInBothLayers_data() {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboard");
        const QString untouched = QStringLiteral("untouched");
        const QString text = QStringLiteral("ab\r\nج");
        for (bool shift : {false, true}) {
            const char *layer = shift ? "shift" : "base";
            QTest::addRow("%s: Tab types six spaces", layer)
                << shift << "Cmdtab" << text + QStringLiteral("      ") << untouched;
            QTest::addRow("%s: Space", layer) << shift << "Cmdspace" << text + ' ' << untouched;
            QTest::addRow("%s: Enter types CR LF", layer)
                << shift << "Command1" << text + QStringLiteral("\r\n") << untouched;
            QTest::addRow("%s: copy", layer) << shift << "Command2" << text << text;
            QTest::addRow("%s: clear", layer) << shift << "Command3" << QString() << untouched;
            QTest::addRow("%s: delete back", layer)
                << shift << "Command5" << QStringLiteral("ab\r\n") << untouched;
        }
    }

    void functionButtonsWorkInBothLayers() {
        QFETCH(bool, shift);
        QFETCH(QString, button);
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        ui.setLayer(shift);
        TextBox *box = KeyboardFixture::txt();
        box->setText(QStringLiteral("ab\r\nج"));
        box->setSelStart(int(box->text().size()));
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));

        QWidget *control = ui.control(button);
        QCOMPARE(ui.keys->childAt(KeyboardFixture::centreIn(ui.keys, control)), control);
        ui.click(button);
        QCOMPARE(box->text(), text);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        QCOMPARE(ui.shifted(), shift);
    }

    void aboutButtonShowsTheOneAboutWindowInBothLayers() {
        ui.click(QStringLiteral("Command4"));
        QVERIFY(DefaultInstance<Frm_About>::isOpen());
        Frm_About *about = DefaultInstance<Frm_About>::get();
        QVERIFY(about->isVisible());
        ui.setLayer(true);
        ui.click(QStringLiteral("Command4"));
        QCOMPARE(DefaultInstance<Frm_About>::get(), about);
        QVERIFY(about->isVisible());
    }

    void separatorLiesOnTheUncoveredSurfaceInBothLayers() {
        for (bool shift : {false, true}) {
            ui.setLayer(shift);
            for (const char *name : {"Line1_0", "Line1_1"}) {
                QWidget *line = ui.control(QLatin1String(name));
                QVERIFY(line->isVisible());
                // Moving over the line counts as moving over the surface.
                QCOMPARE(ui.keys->childAt(KeyboardFixture::centreIn(ui.keys, line)), nullptr);
            }
        }
    }

    void physicalKeys_data() {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shift");
        QTest::newRow("Enter types the clicked key again")
            << "CmdKeylarg_31" << int(Qt::Key_Return) << "abبب" << false;
        QTest::newRow("keypad Enter too")
            << "CmdKeylarg_31" << int(Qt::Key_Enter) << "abبب" << false;
        QTest::newRow("Space types the clicked key again")
            << "CmdKeylarg_31" << int(Qt::Key_Space) << "abبب" << false;
        QTest::newRow("Enter clicks a focused function button")
            << "Cmdspace" << int(Qt::Key_Return) << "ab  " << false;
        QTest::newRow("Enter on the Shift toggle deletes back")
            << "ChkShift" << int(Qt::Key_Return) << "a" << true;
        QTest::newRow("Space on the Shift toggle switches back")
            << "ChkShift" << int(Qt::Key_Space) << "ab" << false;
        QTest::newRow("Escape does nothing")
            << "CmdKeylarg_31" << int(Qt::Key_Escape) << "abب" << false;
    }

    void physicalKeys() {
        QFETCH(QString, clicked);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, shift);
        ui.keys->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ui.keys));
        TextBox *box = KeyboardFixture::txt();
        box->setText(QStringLiteral("ab"));
        box->setSelStart(2);

        ui.click(clicked);
        QCOMPARE(QApplication::focusWidget(), ui.control(clicked));
        QTest::keyClick(ui.keys->windowHandle(), Qt::Key(key));
        QCOMPARE(box->text(), text);
        QCOMPARE(ui.shifted(), shift);
        QVERIFY(ui.keys->isVisible());
    }

    // The window's first focus, as when the user clicks its bare margin, is
    // the base panel: Space must type nothing there, and Enter goes to the
    // default button, delete back.
    void firstFocusIsTheBasePanel_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Space does nothing") << int(Qt::Key_Space) << "ab";
        QTest::newRow("Enter deletes back") << int(Qt::Key_Return) << "a";
    }

    void firstFocusIsTheBasePanel() {
        QFETCH(int, key);
        QFETCH(QString, text);
        TextBox *box = KeyboardFixture::txt();
        box->setText(QStringLiteral("ab"));
        box->setSelStart(2);
        ui.keys->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ui.keys));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Picture1"));
        QTest::keyClick(ui.keys->windowHandle(), Qt::Key(key));
        QCOMPARE(box->text(), text);
    }

    void tabSkipsTheHiddenLayer_data() {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("to");
        QTest::newRow("base: key to key") << false << "CmdKeylarg_2" << false << "CmdKeylarg_3";
        QTest::newRow("base: last key to Tab") << false << "CmdKeylarg_48" << false << "Cmdtab";
        QTest::newRow("base: past the shift layer") << false << "Cmdtab" << false << "Cmdspace";
        QTest::newRow("base: back past the shift layer") << false << "Cmdspace" << true << "Cmdtab";
        QTest::newRow("base: wraps to the base panel")
            << false << "Command5" << false << "Picture1";
        QTest::newRow("base: panel to the first key")
            << false << "Picture1" << false << "CmdKeylarg_2";
        QTest::newRow("shift: Tab to the shift panel") << true << "Cmdtab" << false << "Picture2";
        QTest::newRow("shift: panel to key 1") << true << "Picture2" << false << "CmdKeylarg_1";
        QTest::newRow("shift: key 1 to key 49")
            << true << "CmdKeylarg_1" << false << "CmdKeylarg_49";
        QTest::newRow("shift: last key to Space") << true << "CmdKeylarg_94" << false << "Cmdspace";
        QTest::newRow("shift: the function row") << true << "ChkShift" << false << "Command1";
        QTest::newRow("shift: wraps past the base layer")
            << true << "Command5" << false << "Cmdtab";
        QTest::newRow("shift: back past the base layer") << true << "Cmdtab" << true << "Command5";
    }

    void tabSkipsTheHiddenLayer() {
        QFETCH(bool, shift);
        QFETCH(QString, from);
        QFETCH(bool, backwards);
        QFETCH(QString, to);
        ui.setLayer(shift);
        ui.keys->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ui.keys));
        ui.control(from)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(ui.keys->windowHandle(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
    }
};

QTEST_MAIN(TestKeys)
#include "test_keys.moc"
