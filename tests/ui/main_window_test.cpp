// The main window: its controls, the state after start, the couplings of the two time boxes,
// lists that hold an index, the size limit, tabs by point count, paging, reads applied through
// the controls, and the bulk edits.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "protocol/unpack.h"
#include "row_state.h"
#include "window_fixture.h"

namespace ornak::testing {
namespace {

// name is the Qt object name by which a control is looked up, and text is the caption it must
// show, exactly as spelled, including runs of spaces as in "Current     Addr.".
struct Caption {
    const char* name;
    const char* text;
};

// The text a control shows: a button's or label's text, a frame's title or a menu item's text.
QString shownText(const QObject* control) {
    // Push buttons, radio buttons and check boxes all derive from QAbstractButton, so this one
    // cast covers the three. A cast that does not fit gives null and the next kind is tried.
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (auto* frame = qobject_cast<const QGroupBox*>(control)) {
        return frame->title();
    }
    if (auto* action = qobject_cast<const QAction*>(control)) {
        return action->text();
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) {
        return edit->text();
    }
    // An unknown kind gives a marker instead of an empty string. Some frames, such as FrameT2, are
    // expected to have an empty title, so an empty fallback would let a control of the wrong type
    // pass.
    return QStringLiteral("<no text>");
}

TEST_F(WindowTest, ControlsCarryTheirNamesAndCaptions) {
    // clang-format off
    const Caption captions[] = {
        {"Frame1", "Auto Ack. Setting"}, {"chkAutoAck", "Use Auto Ack."}, {"Label1", "Second"},
        {"Frame2", "Flash Timming"}, {"OptflashingRate125", "125ms"},
        {"OptflashingRate1000", "1000ms"}, {"Label2", "Current     Addr."},
        {"TextAddrNow", "1"}, {"TextAddrNew", "1"}, {"Command1", "Change"},
        {"Frame12", "Input Delay"}, {"TimeAllChange", "ChangeAll"},
        {"Frame13", "Ringback. Setting"}, {"CheckRingback", "Use Ringback"}, {"Label3", "Minute"},
        {"OptNoInput16", "16"}, {"OptNoInput40", "40"}, {"OptNoInput64", "64"},
        {"alarm_btn", "Alarm(all)"}, {"indicator_btn", "Indicator(all)"}, {"NO_btn", "NO(all)"},
        {"NC_btn", "NC(all)"}, {"manual_btn", "Manual(all)"}, {"auto_btn", "Auto(all)"},
        {"Buzzer_btn", "Buzzer(all)"}, {"Bell_btn", "Bell(all)"}, {"bothnon_btn", "Both(Non)"},
        {"bothall_btn", "Both(all)"},
        {"FrameT1", "Input Delay"}, {"FrameT9", "Input Delay"}, {"FrameT57", "Input Delay"},
        {"FrameT2", ""}, {"FrameT16", ""}, {"FrameT64", ""},
        {"mnuExit", "Exit"}, {"mnuComSetting", "Communication Setting"},
        {"mnuDownload", "WriteConfig."}, {"mnuUpload", "ReadConfig."},
    };
    // clang-format on
    for (const Caption& c : captions) {
        SCOPED_TRACE(c.name);
        const QObject* control = child<QObject>(c.name);
        // The assertion ends the test at the missing name. The trace above puts that name in the
        // failure message.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(shownText(control), c.text);
    }
    const char* tabCaptions[] = {"INPUT 1-16",  "INPUT 17-24", "INPUT 25-32", "INPUT 33-40",
                                 "INPUT 41-48", "INPUT 49-56", "INPUT 57-64"};
    ASSERT_EQ(tabs()->count(), 7);
    for (int t = 0; t < 7; ++t) {
        EXPECT_EQ(tabs()->tabText(t), tabCaptions[t]);
        // The frames on the tabs are numbered from 5: tab 0 needs Frame5 and tab 6 needs Frame11.
        EXPECT_NE(child<QGroupBox>(QStringLiteral("Frame%1").arg(5 + t)), nullptr);
    }
    // shownText has no branch for menus, so their titles are read through the meta-object property
    // instead.
    EXPECT_EQ(child<QObject>("mnuFile")->property("title").toString(), "File");
    EXPECT_EQ(child<QObject>("mnuDownloadUpload")->property("title").toString(),
              "Read/WriteConfig");
    EXPECT_EQ(window.windowTitle(), "ORNAK-01 Configuration V 2.0");
}

TEST_F(WindowTest, StartsWithTheDefaultConfiguration) {
    // The window's controls and a value-initialized PanelConfig must describe the same settings. A
    // default changed on one side alone fails here.
    EXPECT_EQ(window.configSnapshot(), PanelConfig{});

    EXPECT_TRUE(child<QRadioButton>("OptNoInput16")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("OptflashingRate250")->isChecked());
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_TRUE(tabs()->isTabEnabled(0));
    // The 16 points selected at the start fit on tab 0, so the six other tabs stay disabled.
    for (int t = 1; t < 7; ++t) {
        EXPECT_FALSE(tabs()->isTabEnabled(t)) << t;
    }
    for (const char* box : {"chkAutoAck", "CheckRingback"}) {
        EXPECT_FALSE(child<QCheckBox>(box)->isChecked()) << box;
    }
    for (const char* list : {"cbbAutoAckTime", "ComboRingback"}) {
        SCOPED_TRACE(list);
        // The lists are disabled but keep entry 0 selected. That differs from the state after a
        // box was ticked and cleared, when nothing is selected.
        EXPECT_FALSE(child<QComboBox>(list)->isEnabled());
        EXPECT_EQ(child<QComboBox>(list)->currentText(), "1");
    }
    EXPECT_EQ(child<QComboBox>("cbbAutoAckTime")->count(), 240);
    // The two time lists start at 1, so an entry's text is its index plus one: index 239 reads
    // "240". Code that mixes up index and value is off by one.
    EXPECT_EQ(child<QComboBox>("cbbAutoAckTime")->itemText(239), "240");
    EXPECT_EQ(child<QComboBox>("ComboRingback")->count(), 120);
    EXPECT_EQ(child<QComboBox>("ComboRingback")->itemText(119), "120");
    // The unit labels start enabled although their lists are disabled. They turn grey once a box's
    // handler has run for the off state.
    EXPECT_TRUE(child<QLabel>("Label1")->isEnabled());
    EXPECT_TRUE(child<QLabel>("Label3")->isEnabled());
    EXPECT_EQ(child<QComboBox>("cbbFaultDelayTime")->currentText(), "0");
    // The delay lists start at 0 and go up in steps of 0.2, so index 12 reads "2.4" and index 6
    // reads "1.2". The 13 entries have indexes 0 to 12.
    EXPECT_EQ(child<QComboBox>("cbbFaultDelayTime")->itemText(12), "2.4");
    for (int n = 1; n <= kInputCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(row(n)->caption(), QStringLiteral("INPUT %1").arg(n));
        EXPECT_EQ(describeRow(*row(n)), "NO MANUAL BUZZER SINGLE FAULT | disabled: none");
        EXPECT_EQ(delay(n)->currentText(), "0");
        EXPECT_EQ(delay(n)->count(), 13);
    }
    expectRowConsistent(*row(64));
    EXPECT_TRUE(child<QLineEdit>("TextAddrNow")->isReadOnly());

    const auto* timer = child<QTimer>("Timer1");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_EQ(window.link().state(), LinkState::Idle);
    EXPECT_EQ(window.link().tickCount(), 0);
}

TEST(WindowLocaleTest, DelayTextsUseTheLocalesDecimalSeparator) {
    // A default-constructed QLocale takes the current default, so this copy can put it back at the
    // end. Without that, later tests in the same process would run with German number formats.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        // The window is built after the default locale was changed, because the delay texts are
        // expected to follow it. The inner scope destroys the window before the old locale
        // returns.
        FreshWindow german;
        for (const char* name : {"ComboT1", "cbbFaultDelayTime"}) {
            auto* list = german.child<QComboBox>(name);
            EXPECT_EQ(list->itemText(6), "1,2") << name;
            // Index 5 is 5 x 0.2 = 1, a whole number, which must appear without a separator or a
            // trailing zero.
            EXPECT_EQ(list->itemText(5), "1") << name;
        }
    }
    QLocale::setDefault(before);
}

// Object names of three controls that belong together: the check box, the list it switches and the
// label with the list's unit.
struct TimeBox {
    const char* box;
    const char* list;
    const char* unit;
};

constexpr TimeBox kTimeBoxes[] = {{"chkAutoAck", "cbbAutoAckTime", "Label1"},
                                  {"CheckRingback", "ComboRingback", "Label3"}};

TEST(WindowTimeBoxTest, EachBoxSwitchesItsOwnListOnly) {
    for (int i = 0; i < 2; ++i) {
        const TimeBox& own = kTimeBoxes[i];
        // With two entries, 1 - i picks the opposite one: 0 gives 1 and 1 gives 0. Both boxes thus
        // take a turn as the one clicked and as the one that must stay untouched.
        const TimeBox& other = kTimeBoxes[1 - i];
        SCOPED_TRACE(own.box);
        FreshWindow w;
        auto* box = w.child<QCheckBox>(own.box);
        auto* list = w.child<QComboBox>(own.list);
        auto* unit = w.child<QLabel>(own.unit);

        box->click();  // ticking keeps the selection
        EXPECT_TRUE(list->isEnabled());
        EXPECT_TRUE(unit->isEnabled());
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(list->currentText(), "1");

        box->click();  // clearing empties the list
        EXPECT_FALSE(list->isEnabled());
        EXPECT_FALSE(unit->isEnabled());
        // Index -1 is Qt's value for no selection. Clearing the box throws the chosen time away,
        // not just the access to it.
        EXPECT_EQ(list->currentIndex(), -1);
        EXPECT_EQ(list->currentText(), "");

        box->click();  // ticking again selects nothing
        // An enabled list without a selection is a state the user can reach, and the next test
        // shows that a write refuses it.
        EXPECT_TRUE(list->isEnabled());
        EXPECT_EQ(list->currentIndex(), -1);

        // The other box's controls are as the start left them.
        EXPECT_FALSE(w.child<QCheckBox>(other.box)->isChecked());
        EXPECT_FALSE(w.child<QComboBox>(other.list)->isEnabled());
        EXPECT_EQ(w.child<QComboBox>(other.list)->currentIndex(), 0);
        EXPECT_TRUE(w.child<QLabel>(other.unit)->isEnabled());
    }
}

TEST(WindowTimeBoxTest, WriteWithAnEnabledEmptyTimeListIsRefused) {
    for (const TimeBox& timeBox : kTimeBoxes) {
        SCOPED_TRACE(timeBox.box);
        FreshWindow w;
        auto* box = w.child<QCheckBox>(timeBox.box);
        // Three clicks tick, clear and tick again. A single click would keep entry 0 selected and
        // the write would have nothing to refuse.
        box->click();
        box->click();
        box->click();
        // The closer is created before the write is triggered, so that it is in place when the
        // message box opens. It also records what the box showed.
        MessageBoxCloser closer;
        w.child<QAction>("mnuDownload")->trigger();
        ASSERT_EQ(closer.seen().size(), 1u);
        EXPECT_EQ(closer.seen()[0].text, "Please Select Time Delay");
        EXPECT_EQ(closer.seen()[0].icon, QMessageBox::NoIcon);
        EXPECT_EQ(closer.seen()[0].title, "ORNAK-01");
        // The refusal must leave no trace: no frame has gone to the port and the link has not left
        // Idle.
        EXPECT_TRUE(w.port.written.empty());
        EXPECT_EQ(w.window.link().state(), LinkState::Idle);
    }
}

struct TypedCase {
    const char* list;
    const char* typed;
};

TEST_F(WindowTest, TypedTextSelectsNoEntryAndStaysVisible) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The auto acknowledge list is disabled at the start and a disabled widget takes no typed
    // keys, so its box is ticked first.
    child<QCheckBox>("chkAutoAck")->click();
    // "1.2" and "15" read like entries; Return and leaving the field must not select them.
    const TypedCase cases[] = {
        {"ComboT5", "1.2"}, {"cbbFaultDelayTime", "abc"}, {"cbbAutoAckTime", "15"}};
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.list);
        auto* list = child<QComboBox>(c.list);
        // With the old text selected, the first typed key replaces it. Otherwise the typed
        // characters would be added to the entry's text.
        list->lineEdit()->selectAll();
        QTest::keyClicks(list, c.typed);
        EXPECT_EQ(list->currentIndex(), -1);
        QTest::keyClick(list, Qt::Key_Return);
        // Emitting the signal by hand stands for leaving the field, without having to move the
        // focus. The index is checked again after it because a combo box may match the text to an
        // entry at that moment.
        emit list->lineEdit()->editingFinished();
        EXPECT_EQ(list->currentIndex(), -1);
        EXPECT_EQ(list->currentText(), c.typed);
    }
    const PanelConfig config = window.configSnapshot();
    // A typed text reaches the snapshot as -1, even "1.2", which equals an entry. Input 4 is
    // checked as the neighbour, so a shift by one between control names and inputs would show.
    EXPECT_EQ(config.input(5).delay, -1);
    EXPECT_EQ(config.input(4).delay, 0);
    EXPECT_EQ(config.commonDelay, -1);
    EXPECT_EQ(config.autoAckTime, -1);

    // Choosing from the list still selects.
    auto* list = child<QComboBox>("ComboT5");
    QTest::keyClick(list, Qt::Key_Down);
    // The test asks for some valid entry and leaves open which one the arrow key reaches from no
    // selection.
    EXPECT_GE(list->currentIndex(), 0);
}

TEST_F(WindowTest, WriteWithATypedDelayIsRefusedBeforeAnythingIsSent) {
    delay(5)->lineEdit()->selectAll();
    QTest::keyClicks(delay(5), "1.2");
    MessageBoxCloser closer;
    child<QAction>("mnuDownload")->trigger();
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].text, "Please Select Time Delay");
    EXPECT_TRUE(port.written.empty());
    // The delays are checked before the port is opened, so a refused write does not touch the
    // connection at all.
    EXPECT_EQ(port.opens, 0);
}

struct AddressTypedCase {
    const char* typed;
    const char* shown;  // what the box holds afterwards
};

TEST_F(WindowTest, OnlyBusAddressesCanBeTypedAsTheNewAddress) {
    // Keys that would make the text something other than a whole number 0 to 255 are refused.
    const AddressTypedCase cases[] = {{"7", "7"},       {"255", "255"}, {"256", "25"},
                                      {"12.5", "125"},  {"-1", "1"},    {"0x10", "0"},
                                      {"1e999", "199"}, {"abc", ""},    {" 7", "7"},
                                      {"007", "0"},     {"1e2", "12"},  {"7 ", "7"}};
    // Keys are judged one at a time, and a refused key is dropped while later ones are still
    // tried. For "1e999" the 1 stays, e is refused, two nines give 199 and the third would give
    // 1999, so it is refused. For "007" the text stays "0", because "00" and "07" have a leading
    // zero.
    auto* box = child<QLineEdit>("TextAddrNew");
    for (const AddressTypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        box->clear();
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->text(), c.shown);
    }
}

struct SizeCase {
    QSize requested;  // outer size, frame included
    QSize expected;
};

TEST_F(WindowTest, OuterSizeIsLimitedTo964By817Pixels) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The window system may apply a size some time after the request, so the size is waited for
    // instead of being read once.
    EXPECT_TRUE(waitUntil([&] { return window.frameGeometry().size() == QSize(964, 817); }))
        << "opens at " << window.frameGeometry().width() << "x" << window.frameGeometry().height();
    // The two limits work separately: 965x600 loses one pixel of width and keeps its height, and
    // 600x818 loses one pixel of height and keeps its width. Sizes exactly on a limit stay as they
    // are.
    const SizeCase cases[] = {
        {{2000, 2000}, {964, 817}}, {{964, 600}, {964, 600}}, {{965, 600}, {964, 600}},
        {{600, 817}, {600, 817}},   {{600, 818}, {600, 817}}, {{500, 400}, {500, 400}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.requested.width()) + "x" +
                     std::to_string(c.requested.height()));
        // resize() sets the size without the frame, whereas the limit counts the frame. The
        // difference of the two geometries is the frame's share, which is taken off the requested
        // outer size.
        const QSize frame = window.frameGeometry().size() - window.geometry().size();
        window.resize(c.requested - frame);
        EXPECT_TRUE(waitUntil([&] { return window.frameGeometry().size() == c.expected; }, 1000))
            << window.frameGeometry().width() << "x" << window.frameGeometry().height();
    }
}

struct PointCountCase {
    const char* option;
    int availableUpTo;  // tabs 1 to this are available, the others not
};

TEST_F(WindowTest, TabsFollowThePointCount) {
    // Tab 0 holds 16 inputs and each further tab 8, so 40 points reach tab (40 - 16) / 8 = 3. The
    // order goes up and down, and 48 comes twice to show that choosing the current count again
    // changes nothing.
    const PointCountCase cases[] = {{"OptNoInput64", 6}, {"OptNoInput24", 1}, {"OptNoInput48", 4},
                                    {"OptNoInput48", 4}, {"OptNoInput56", 5}, {"OptNoInput32", 2},
                                    {"OptNoInput16", 0}, {"OptNoInput40", 3}};
    // Input 40 is on tab 3, which several of the cases make unavailable. Its settings differ from
    // the defaults, so a reset by the change of tabs would be noticed.
    row(40)->setInputType(std::string("NC"));
    row(40)->setFaultIndicator(std::string("INDICATOR"));
    const std::string row40 = describeRow(*row(40));
    for (const PointCountCase& c : cases) {
        SCOPED_TRACE(c.option);
        child<QRadioButton>(c.option)->click();
        EXPECT_TRUE(tabs()->isTabEnabled(0));
        for (int t = 1; t < 7; ++t) {
            EXPECT_EQ(tabs()->isTabEnabled(t), t <= c.availableUpTo) << "tab " << t;
        }
        // Rows beyond the count keep their settings and their own enabled states.
        EXPECT_EQ(describeRow(*row(40)), row40);
    }
    // The last case must stay the one with 40 points. isEnabled() also depends on the parents, and
    // with tab 3 available the two checks below see the row's own states.
    EXPECT_EQ(window.configSnapshot().pointCount, 40);
    EXPECT_TRUE(child<QWidget>("InputP40")->findChild<QWidget*>("OptNc")->isEnabled());
    EXPECT_FALSE(child<QWidget>("InputP40")->findChild<QWidget*>("OptAuto")->isEnabled());
}

TEST_F(WindowTest, ReadWithPointCount40SetsTheTabsWhateverTheCountWas) {
    // Coming from 16 the read has to enable tabs 1 to 3, and coming from 64 it has to disable tabs
    // 4 to 6.
    for (const char* before : {"OptNoInput16", "OptNoInput64"}) {
        SCOPED_TRACE(before);
        child<QRadioButton>(before)->click();
        ReadData data = defaultReadData();
        // The read's data are numbered from 1 and the container from 0, hence the - 1. Item 44
        // carries the point count.
        data[44 - 1] = 40;
        window.applyRead(0x07, data);
        EXPECT_TRUE(child<QRadioButton>("OptNoInput40")->isChecked());
        for (int t = 1; t < 7; ++t) {
            EXPECT_EQ(tabs()->isTabEnabled(t), t <= 3) << "tab " << t;
        }
        EXPECT_EQ(child<QLineEdit>("TextAddrNow")->text(), "7");
    }
}

TEST_F(WindowTest, ReadRunsTheRowAndBoxReactions) {
    // Input 3 was an alarm row with Auto, Both and Bell; the read makes it an indicator and
    // says AUTO and BELL for it; input 10 reads NC; auto acknowledge on with "15"; ringback on
    // with a time code of 0, which switches it off with nothing selected.
    row(3)->setFaultType(std::string("AUTO"));
    row(3)->setOutputBoth(std::string("BOTH"));
    row(3)->setOutputType(std::string("BELL"));
    // Ringback is ticked first, so that the time code of 0 in the read really has something to
    // switch off.
    child<QCheckBox>("CheckRingback")->click();
    ReadData data = defaultReadData();
    // A cleared bit marks the setting that is not the default, with the lowest bit for the first
    // input of eight. 0xFD has bit 1 cleared, and the second group starts at input 9, so it means
    // input 10. 0xFB has bit 2 cleared, which is input 3 in the first group.
    data[2 - 1] = 0xFD;   // R2: input 10 NC
    data[9 - 1] = 0xFB;   // R9: input 3 AUTO
    data[17 - 1] = 0xFB;  // R17: input 3 BELL
    data[33 - 1] = 0xFB;  // R33: input 3 INDICATOR
    data[41 - 1] = 0x0F;
    data[42 - 1] = 15;
    data[43 - 1] = 13;  // no flashing rate: 250 ms stays
    // The delay lists have indexes 0 to 12, so 13 is the first value out of range.
    data[46 - 1] = 13;  // out of range: input 1's delay becomes 0
    data[47 - 1] = 6;   // input 2: "1.2"
    data[110 - 1] = 1;
    data[111 - 1] = 0;
    // Input 1 starts from a delay other than 0. Otherwise the expected 0 could also mean that the
    // read had left the list alone.
    delay(1)->setCurrentIndex(4);
    window.applyRead(0x01, data);

    // The row's reaction to INDICATOR wins over the AUTO and BELL in the same data: the row falls
    // back to MANUAL, BUZZER and SINGLE and its five controls are disabled.
    EXPECT_EQ(describeRow(*row(3)),
              "NO MANUAL BUZZER SINGLE INDICATOR | disabled: OptManual OptAuto ChkBoth OptBuzzer "
              "OptBell");
    expectRowConsistent(*row(3));
    EXPECT_EQ(row(10)->inputType(), "NC");
    EXPECT_TRUE(child<QCheckBox>("chkAutoAck")->isChecked());
    EXPECT_TRUE(child<QComboBox>("cbbAutoAckTime")->isEnabled());
    EXPECT_EQ(child<QComboBox>("cbbAutoAckTime")->currentText(), "15");
    EXPECT_TRUE(child<QRadioButton>("OptflashingRate250")->isChecked());
    EXPECT_EQ(delay(1)->currentIndex(), 0);
    EXPECT_EQ(delay(2)->currentText(), "1.2");
    EXPECT_FALSE(child<QCheckBox>("CheckRingback")->isChecked());
    EXPECT_FALSE(child<QComboBox>("ComboRingback")->isEnabled());
    EXPECT_EQ(child<QComboBox>("ComboRingback")->currentIndex(), -1);
    EXPECT_FALSE(child<QLabel>("Label3")->isEnabled());
}

// The link applies a read as one operation: one step for Edit, undone and redone whole, also
// when the next read follows within the same pass of the event loop.
TEST_F(WindowTest, EachReadIsOneUndoStep) {
    // The bulk edit puts a step of another kind below the reads. The undo text then shows when
    // both reads are gone and that neither was merged with this step.
    child<QPushButton>("NC_btn")->click();
    const PanelConfig edited = window.configSnapshot();
    ReadData first = defaultReadData();
    first[44 - 1] = 40;
    ReadData second = defaultReadData();
    second[9 - 1] = 0xFE;  // input 1 AUTO
    // No events are processed between the two reads, so steps that were closed later by the event
    // loop would run together here.
    window.applyRead(0x07, first);
    const PanelConfig afterFirst = window.configSnapshot();
    window.applyRead(0x05, second);
    const PanelConfig afterSecond = window.configSnapshot();
    QAction* undo = child<QAction>("mnuUndo");
    EXPECT_EQ(undo->text(), "Undo Read");
    // The first undo must stop at the state between the reads. A merged step would jump straight
    // back to the edited state.
    undo->trigger();
    EXPECT_EQ(window.configSnapshot(), afterFirst);
    EXPECT_EQ(undo->text(), "Undo Read");
    undo->trigger();
    EXPECT_EQ(window.configSnapshot(), edited);
    // The first read had set 40 points, so the radio button shows that undo reaches the controls
    // as well as the stored values.
    EXPECT_TRUE(child<QRadioButton>("OptNoInput16")->isChecked());
    EXPECT_EQ(undo->text(), "Undo NC(all)");
    child<QAction>("mnuRedo")->trigger();
    child<QAction>("mnuRedo")->trigger();
    EXPECT_EQ(window.configSnapshot(), afterSecond);
    EXPECT_EQ(child<QLineEdit>("TextAddrNow")->text(), "5");
}

TEST_F(WindowTest, ReadWithTimeCodeZeroRunsTheBoxHandlerEvenWhenAlreadyOff) {
    ReadData data = defaultReadData();
    // Setting a check box to the state it already has emits no toggled signal. The read must
    // therefore run the off reaction itself, or the list would keep entry 0 and the label would
    // stay enabled.
    data[42 - 1] = 0;
    window.applyRead(0x01, data);
    EXPECT_FALSE(child<QCheckBox>("chkAutoAck")->isChecked());
    EXPECT_EQ(child<QComboBox>("cbbAutoAckTime")->currentIndex(), -1);
    EXPECT_FALSE(child<QLabel>("Label1")->isEnabled());
    // The ringback controls were not touched.
    EXPECT_EQ(child<QComboBox>("ComboRingback")->currentIndex(), 0);
    EXPECT_TRUE(child<QLabel>("Label3")->isEnabled());
}

// Top of input n's row and delay frame in pixels for a bar value, from the row grid.
int expectedTop(int n, int barValue) {
    // Tab 0 shows its 16 inputs as two columns of eight, so inputs 1 and 9 share row 0. The other
    // tabs have one column, counted from input 17.
    const int row = n <= 16 ? (n - 1) % 8 : (n - 17) % 8;
    // The grid is in twips, 15 to a pixel: the first row is at 120, rows are 960 apart and the
    // bar's value moves them up. Input 40 with the bar at 0 gives 120 + 6720 = 6840, which is 456
    // pixels.
    const int twips = 120 + 960 * row - barValue;
    // Adding 7 before dividing rounds to the nearest pixel. Integer division cuts towards zero, so
    // a negative value is rounded as a positive one and then negated: input 33 with the bar at 960
    // gives -840 and so -56.
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}

int tabOfInput(int n) {
    // Inputs 17 to 24 give 1, 25 to 32 give 2, and 64 gives 47 / 8 + 1 = 6.
    return n <= 16 ? 0 : (n - 17) / 8 + 1;
}

TEST_F(WindowTest, EachBarMovesOnlyTheRowsOfItsOwnTab) {
    // One value per bar, kept from step to step. The check compares all 64 rows and delay frames
    // with these values, so a bar that moves another tab's rows fails, and so does one that resets
    // an earlier bar.
    std::vector<int> values(7, 0);
    const auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        for (int n = 1; n <= kInputCount; ++n) {
            const int top = expectedTop(n, values[tabOfInput(n)]);
            EXPECT_EQ(row(n)->y(), top) << "InputP" << n;
            EXPECT_EQ(child<QWidget>(QStringLiteral("FrameT%1").arg(n))->y(), top) << "FrameT" << n;
        }
        EXPECT_EQ(row(1)->y(), row(9)->y());
    };
    check("start");
    EXPECT_EQ(row(33)->y(), 8);
    EXPECT_EQ(row(40)->y(), 456);

    auto* bar3 = child<QScrollBar>("VScroll1_3");
    EXPECT_EQ(bar3->minimum(), 0);
    // The range is exactly one row, so a single step or page step goes from one end to the other.
    EXPECT_EQ(bar3->maximum(), 960);
    EXPECT_EQ(bar3->singleStep(), 960);
    EXPECT_EQ(bar3->pageStep(), 960);
    bar3->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // the arrow: one whole step
    values[3] = 960;
    check("bar 3 at 960");
    EXPECT_EQ(row(33)->y(), -56);
    EXPECT_EQ(row(40)->y(), 392);

    child<QScrollBar>("VScroll1_0")->triggerAction(QAbstractSlider::SliderPageStepAdd);
    values[0] = 960;
    check("then bar 0 at 960");

    auto* bar5 = child<QScrollBar>("VScroll1_5");
    // Pressing, moving and releasing the slider imitates a drag. The value must stay at 480, half
    // a step, without snapping to a whole row: input 49 is then at (120 - 480) / 15 = -24.
    bar5->setSliderDown(true);
    bar5->setSliderPosition(480);  // dragging the thumb halfway
    bar5->setSliderDown(false);
    values[5] = 480;
    check("bar 5 dragged to 480");
    EXPECT_EQ(row(49)->y(), -24);
}

// The rows as the tests of the bulk edits leave them before a click: four kinds, taking turns
// over the 64 inputs, so each kind also stands on the tabs that 16 points make unavailable.
enum Kind { kDefault, kAlarmBothAutoNc, kAlarmBell, kIndicatorBell, kKinds };

// Expects a row with the default settings, because it sets just what differs from them and resets
// nothing else.
void prepare(InputProperties& r, int kind) {
    using S = std::string;
    switch (kind) {
        case kAlarmBothAutoNc:
            r.setInputType(S("NC"));
            r.setFaultType(S("AUTO"));
            r.setOutputBoth(S("BOTH"));
            break;
        case kAlarmBell:
            r.setOutputType(S("BELL"));
            break;
        case kIndicatorBell:
            // INDICATOR has to come before BELL, since turning an alarm row into an indicator puts
            // its output back to BUZZER. In the other order the bell would be lost.
            r.setFaultIndicator(S("INDICATOR"));
            r.setOutputType(S("BELL"));
            break;
        default:
            break;
    }
}

constexpr const char* kAll5 = "OptManual OptAuto ChkBoth OptBuzzer OptBell";

// The buttons are clicked in the listed order, and expected is indexed by Kind, with the row state
// that each kind must end in.
struct BulkCase {
    std::vector<const char*> buttons;
    std::string expected[kKinds];
};

// The table also fixes the side effects of the setters. A row that is already an indicator keeps
// its BELL under indicator_btn, while alarm rows lose AUTO, BOTH and BELL. Going back with
// alarm_btn enables the controls but does not restore what was lost.
TEST_F(WindowTest, BulkButtonsSetEveryRowThroughItsSetter) {
    const std::string none = " | disabled: none";
    // BOTH leaves no choice between buzzer and bell, so these two controls are disabled in an
    // alarm row with BOTH.
    const std::string sounder = " | disabled: OptBuzzer OptBell";
    const std::string all5 = std::string(" | disabled: ") + kAll5;
    const std::string before[kKinds] = {
        "NO MANUAL BUZZER SINGLE FAULT" + none, "NC AUTO BUZZER BOTH FAULT" + sounder,
        "NO MANUAL BELL SINGLE FAULT" + none, "NO MANUAL BELL SINGLE INDICATOR" + all5};
    // clang-format off
    const BulkCase cases[] = {
        {{"alarm_btn"}, {before[0], before[1], before[2], "NO MANUAL BUZZER SINGLE FAULT" + none}},
        {{"indicator_btn"}, {"NO MANUAL BUZZER SINGLE INDICATOR" + all5,
                             "NC MANUAL BUZZER SINGLE INDICATOR" + all5,
                             "NO MANUAL BUZZER SINGLE INDICATOR" + all5, before[3]}},
        {{"NO_btn"}, {before[0], "NO AUTO BUZZER BOTH FAULT" + sounder, before[2], before[3]}},
        {{"NC_btn"}, {"NC MANUAL BUZZER SINGLE FAULT" + none, before[1],
                      "NC MANUAL BELL SINGLE FAULT" + none, "NC MANUAL BELL SINGLE INDICATOR" + all5}},
        {{"manual_btn"}, {before[0], "NC MANUAL BUZZER BOTH FAULT" + sounder, before[2], before[3]}},
        {{"auto_btn"}, {"NO AUTO BUZZER SINGLE FAULT" + none, before[1],
                        "NO AUTO BELL SINGLE FAULT" + none, "NO AUTO BELL SINGLE INDICATOR" + all5}},
        {{"Buzzer_btn"}, {before[0], before[1], "NO MANUAL BUZZER SINGLE FAULT" + none,
                          "NO MANUAL BUZZER SINGLE INDICATOR" + all5}},
        {{"Bell_btn"}, {"NO MANUAL BELL SINGLE FAULT" + none, "NC AUTO BELL BOTH FAULT" + sounder,
                        before[2], before[3]}},
        {{"bothnon_btn"}, {before[0], "NC AUTO BUZZER SINGLE FAULT" + none, before[2],
                           "NO MANUAL BELL SINGLE INDICATOR | disabled: OptManual OptAuto ChkBoth"}},
        {{"bothall_btn"}, {"NO MANUAL BUZZER BOTH FAULT" + sounder, before[1],
                           "NO MANUAL BUZZER BOTH FAULT" + sounder,
                           "NO MANUAL BUZZER BOTH INDICATOR" + all5}},
        {{"indicator_btn", "alarm_btn"}, {"NO MANUAL BUZZER SINGLE FAULT" + none,
                                          "NC MANUAL BUZZER SINGLE FAULT" + none,
                                          "NO MANUAL BUZZER SINGLE FAULT" + none,
                                          "NO MANUAL BUZZER SINGLE FAULT" + none}},
        {{"bothall_btn", "Bell_btn"}, {"NO MANUAL BELL BOTH FAULT" + sounder,
                                       "NC AUTO BELL BOTH FAULT" + sounder,
                                       "NO MANUAL BELL BOTH FAULT" + sounder,
                                       "NO MANUAL BELL BOTH INDICATOR" + all5}},
    };
    // clang-format on
    for (const BulkCase& c : cases) {
        std::string name;
        for (const char* b : c.buttons) {
            name += std::string(b) + " ";
        }
        SCOPED_TRACE(name);
        // A new window for each case keeps the result of one button from becoming the start of the
        // next.
        FreshWindow fresh;
        const auto rowOf = [&fresh](int n) { return fresh.row(n); };
        for (int n = 1; n <= kInputCount; ++n) {
            // The remainder picks the kind: input 1 is kAlarmBothAutoNc, 2 kAlarmBell, 3
            // kIndicatorBell and 4 kDefault, then it starts over.
            prepare(*rowOf(n), n % kKinds);
            // The start is asserted, so that a fault in the preparation is not taken for one in
            // the buttons.
            ASSERT_EQ(describeRow(*rowOf(n)), before[n % kKinds]) << "prepared row " << n;
        }
        // The order matters: bothall_btn puts alarm rows back to BUZZER, and Bell_btn after it
        // still changes them to BELL although their sounder controls are disabled.
        for (const char* b : c.buttons) {
            fresh.child<QAbstractButton>(b)->click();
        }
        for (int n = 1; n <= kInputCount; ++n) {
            EXPECT_EQ(describeRow(*rowOf(n)), c.expected[n % kKinds]) << "InputP" << n;
            expectRowConsistent(*rowOf(n));
        }
    }
}

TEST_F(WindowTest, ChangeAllCopiesTheCommonDelayPositionToEveryInput) {
    auto* common = child<QComboBox>("cbbFaultDelayTime");
    // Input 64 starts at another position, which shows that the copy overwrites a delay set by
    // hand and reaches the last input.
    delay(64)->setCurrentIndex(2);
    common->setCurrentIndex(6);
    child<QAbstractButton>("TimeAllChange")->click();
    for (int n = 1; n <= kInputCount; ++n) {
        EXPECT_EQ(delay(n)->currentIndex(), 6) << n;
        EXPECT_EQ(delay(n)->currentText(), "1.2") << n;
    }
    EXPECT_EQ(common->currentIndex(), 6);

    // An empty common list is copied like any other position: all 64 delays lose their selection.
    // Skipping -1 would leave the earlier 1.2 in place.
    common->setCurrentIndex(-1);
    child<QAbstractButton>("TimeAllChange")->click();
    for (int n = 1; n <= kInputCount; ++n) {
        EXPECT_EQ(delay(n)->currentIndex(), -1) << n;
        EXPECT_EQ(delay(n)->currentText(), "") << n;
    }
}

}  // namespace
}  // namespace ornak::testing
