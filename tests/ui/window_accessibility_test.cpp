// The window's own controls reached every way a user can reach them: a click, the keyboard, an
// assistive technology's actions and code give the same controls, reactions, stored values and
// bytes; unavailable tabs stay closed on every path; the roles, names and tab order that
// assistive technology and keyboard users meet.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "message_boxes.h"
#include "window_fixture.h"

namespace ornak::testing {
namespace {

// An accessible button's press is an animated click, which lands 100 ms later; a path that
// should change nothing is given this long to do something wrong.
constexpr int kSettleMs = 300;

QAccessibleActionInterface* actions(QObject* control) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    return iface ? iface->actionInterface() : nullptr;
}

void accessibleAction(QWidget* control, const QString& action) {
    QAccessibleActionInterface* a = actions(control);
    ASSERT_NE(a, nullptr) << control->objectName().toStdString();
    a->doAction(action);
}

void showAndActivate(FreshWindow& w) {
    w.window.show();
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
}

// Byte Bk of the configuration block as the three write frames carried it: frame 1 holds B1
// to B46, frame 2 B47 to B76, frame 3 B77 to B112, each after address, function and count.
std::uint8_t sentByte(const std::vector<Bytes>& written, int k) {
    constexpr int kHeader = 3;
    const std::size_t frame = k <= 46 ? 0 : k <= 76 ? 1 : 2;
    const int first = frame == 0 ? 1 : frame == 1 ? 47 : 77;
    return written.at(frame).at(static_cast<std::size_t>(kHeader + k - first));
}

// Writes what the window shows and returns the frames the port received.
std::vector<Bytes> writeNow(FreshWindow& w) {
    const std::size_t before = w.port.written.size();
    MessageBoxCloser closer;
    w.child<QAction>("mnuDownload")->trigger();
    EXPECT_TRUE(closer.seen().empty()) << closer.seen().front().text.toStdString();
    std::vector<Bytes> frames;
    for (std::size_t i = before; i < w.port.written.size(); ++i) {
        frames.push_back(w.port.written[i].bytes);
    }
    return frames;
}

struct PanelState {
    int pointCount = 16;
    int flashingRate = 250;
    bool autoAck = false;
    int autoAckTime = 0;
    bool ringback = false;
    int ringbackTime = 0;
    // At start a unit stays enabled while its list is disabled; a box's reaction sets both.
    bool autoAckUnit = true;
    bool ringbackUnit = true;
};

struct PathCase {
    const char* name;
    const char* control;
    std::function<void(FreshWindow&, QWidget*)> act;
    PanelState expected;
    // B41 auto-ack flag, B42 its time code, B43 flash code, B44 points, B111 ringback flag,
    // B112 its time code, as the next write sends them.
    std::vector<std::uint8_t> sent;
    bool disabledFirst = false;
};

const auto press = [](FreshWindow&, QWidget* c) {
    accessibleAction(c, QAccessibleActionInterface::pressAction());
};
const auto toggle = [](FreshWindow&, QWidget* c) {
    accessibleAction(c, QAccessibleActionInterface::toggleAction());
};
const auto click = [](FreshWindow&, QWidget* c) { QTest::mouseClick(c, Qt::LeftButton); };
const auto space = [](FreshWindow&, QWidget* c) {
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Space);
};
auto arrowFrom(const char* start, Qt::Key key) {
    return [start, key](FreshWindow& w, QWidget*) {
        auto* from = w.child<QWidget>(start);
        from->setFocus();
        QTest::keyClick(from, key);
    };
}
const auto fromCode = [](FreshWindow&, QWidget* c) {
    static_cast<QAbstractButton*>(c)->setChecked(true);
};

void expectPanelControls(FreshWindow& w, const PanelState& s) {
    for (int count : {16, 24, 32, 40, 48, 56, 64}) {
        EXPECT_EQ(w.child<QRadioButton>(QStringLiteral("OptNoInput%1").arg(count))->isChecked(),
                  count == s.pointCount)
            << "OptNoInput" << count;
    }
    for (int rate = 125; rate <= 1000; rate += 125) {
        EXPECT_EQ(w.child<QRadioButton>(QStringLiteral("OptflashingRate%1").arg(rate))->isChecked(),
                  rate == s.flashingRate)
            << "OptflashingRate" << rate;
    }
    // The point count's reaction: tab k is available from 16 + 8 k points on.
    auto* tabs = w.child<QTabWidget>("SSTab1");
    for (int t = 1; t < 7; ++t) {
        EXPECT_EQ(tabs->isTabEnabled(t), s.pointCount >= 16 + 8 * t) << "tab " << t;
    }
    // The time boxes' reactions: the list and its unit follow the box.
    struct Box {
        const char* box;
        const char* list;
        const char* unit;
        bool ticked;
        int index;
        bool unitEnabled;
    };
    for (const Box& b :
         {Box{"chkAutoAck", "cbbAutoAckTime", "Label1", s.autoAck, s.autoAckTime, s.autoAckUnit},
          Box{"CheckRingback", "ComboRingback", "Label3", s.ringback, s.ringbackTime,
              s.ringbackUnit}}) {
        SCOPED_TRACE(b.box);
        EXPECT_EQ(w.child<QCheckBox>(b.box)->isChecked(), b.ticked);
        EXPECT_EQ(w.child<QComboBox>(b.list)->isEnabled(), b.ticked);
        EXPECT_EQ(w.child<QComboBox>(b.list)->currentIndex(), b.index);
        EXPECT_EQ(w.child<QLabel>(b.unit)->isEnabled(), b.unitEnabled);
    }
}

void expectStored(const PanelConfig& config, const PanelState& s) {
    PanelConfig expected;
    expected.pointCount = static_cast<std::uint8_t>(s.pointCount);
    expected.flashingRate = s.flashingRate;
    expected.autoAckEnabled = s.autoAck;
    expected.autoAckTime = s.autoAckTime;
    expected.ringbackEnabled = s.ringback;
    expected.ringbackTime = s.ringbackTime;
    EXPECT_EQ(config, expected);
}

PanelState points(int count) {
    PanelState s;
    s.pointCount = count;
    return s;
}

PanelState flashing(int rate) {
    PanelState s;
    s.flashingRate = rate;
    return s;
}

PanelState timeBoxTicked(bool autoAck) {
    PanelState s;
    (autoAck ? s.autoAck : s.ringback) = true;
    return s;
}

// "Use Auto Ack." ticked and cleared again: its list lost its selection with its unit.
PanelState autoAckCleared() {
    PanelState s;
    s.autoAckTime = -1;
    s.autoAckUnit = false;
    return s;
}

// B41 B42 B43 B44 B111 B112 of a new configuration: auto-ack off with its first time, 250 ms,
// 16 points, ringback off with its first time.
const std::vector<std::uint8_t> kStart = {0xF0, 0x01, 0x19, 0x10, 0x00, 0x01};

// clang-format off
const PathCase kPathCases[] = {
    {"click 40",                 "OptNoInput40", click,  points(40), {0xF0, 0x01, 0x19, 0x28, 0x00, 0x01}},
    {"press 40",                 "OptNoInput40", press,  points(40), {0xF0, 0x01, 0x19, 0x28, 0x00, 0x01}},
    {"toggle 64",                "OptNoInput64", toggle, points(64), {0xF0, 0x01, 0x19, 0x40, 0x00, 0x01}},
    {"space on 32",              "OptNoInput32", space,  points(32), {0xF0, 0x01, 0x19, 0x20, 0x00, 0x01}},
    {"right arrow from 16",      "OptNoInput24", arrowFrom("OptNoInput16", Qt::Key_Right), points(24), {0xF0, 0x01, 0x19, 0x18, 0x00, 0x01}},
    {"down arrow from 16",       "OptNoInput40", arrowFrom("OptNoInput16", Qt::Key_Down), points(40), {0xF0, 0x01, 0x19, 0x28, 0x00, 0x01}},
    {"56 from code",             "OptNoInput56", fromCode, points(56), {0xF0, 0x01, 0x19, 0x38, 0x00, 0x01}},
    {"toggle the selected 16",   "OptNoInput16", toggle, {}, kStart},
    {"press the selected 16",    "OptNoInput16", press,  {}, kStart},
    {"toggle a disabled 24",     "OptNoInput24", toggle, {}, kStart, true},
    {"press a disabled 24",      "OptNoInput24", press,  {}, kStart, true},
    {"toggle 625 ms",            "OptflashingRate625", toggle, flashing(625), {0xF0, 0x01, 0x3E, 0x10, 0x00, 0x01}},
    {"right arrow from 250 ms",  "OptflashingRate375", arrowFrom("OptflashingRate250", Qt::Key_Right), flashing(375), {0xF0, 0x01, 0x25, 0x10, 0x00, 0x01}},
    {"toggle Use Auto Ack",      "chkAutoAck", toggle, timeBoxTicked(true), {0x0F, 0x01, 0x19, 0x10, 0x00, 0x01}},
    {"press Use Auto Ack",       "chkAutoAck", press,  timeBoxTicked(true), {0x0F, 0x01, 0x19, 0x10, 0x00, 0x01}},
    {"space on Use Auto Ack",    "chkAutoAck", space,  timeBoxTicked(true), {0x0F, 0x01, 0x19, 0x10, 0x00, 0x01}},
    {"Use Auto Ack from code",   "chkAutoAck", fromCode, timeBoxTicked(true), {0x0F, 0x01, 0x19, 0x10, 0x00, 0x01}},
    {"toggle Use Auto Ack twice", "chkAutoAck", [](FreshWindow& w, QWidget* c) { toggle(w, c); toggle(w, c); },
     autoAckCleared(), {0xF0, 0x00, 0x19, 0x10, 0x00, 0x01}},
    {"press a disabled Use Auto Ack", "chkAutoAck", press, {}, kStart, true},
    {"toggle Use Ringback",      "CheckRingback", toggle, timeBoxTicked(false), {0xF0, 0x01, 0x19, 0x10, 0x01, 0x01}},
    {"press Use Ringback",       "CheckRingback", press,  timeBoxTicked(false), {0xF0, 0x01, 0x19, 0x10, 0x01, 0x01}},
    {"toggle a disabled Use Ringback", "CheckRingback", toggle, {}, kStart, true},
};
// clang-format on

// A case's name as a test name: "press a disabled 24" runs as PressADisabled24.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    bool wordStart = true;
    for (const char* c = info.param.name; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name +=
                wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return name;
}

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowControlPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(WindowControlPath, GivesWhatAClickGives) {
    const PathCase& c = GetParam();
    FreshWindow w;
    showAndActivate(w);
    auto* control = w.child<QWidget>(c.control);
    ASSERT_NE(control, nullptr);
    if (c.disabledFirst) {
        control->setEnabled(false);
    }
    c.act(w, control);
    QTest::qWait(kSettleMs);

    expectPanelControls(w, c.expected);
    expectStored(w.window.configSnapshot(), c.expected);
    const std::vector<Bytes> frames = writeNow(w);
    ASSERT_EQ(frames.size(), 3u);
    const std::vector<std::uint8_t> sent = {sentByte(frames, 41),  sentByte(frames, 42),
                                            sentByte(frames, 43),  sentByte(frames, 44),
                                            sentByte(frames, 111), sentByte(frames, 112)};
    EXPECT_EQ(sent, c.sent);
}

INSTANTIATE_TEST_SUITE_P(Paths, WindowControlPath, ::testing::ValuesIn(kPathCases),
                         caseName<PathCase>);

struct TabPath {
    const char* name;
    std::function<void(FreshWindow&)> open;  // tries to open tab 3, "INPUT 33-40"
};

QAccessibleInterface* accessibleTab(FreshWindow& w, int index) {
    QAccessibleInterface* bar =
        QAccessible::queryAccessibleInterface(w.window.findChild<QTabBar*>());
    return bar ? bar->child(index) : nullptr;
}

QTabBar* focusedTabBar(FreshWindow& w) {
    auto* bar = w.window.findChild<QTabBar*>();
    bar->setFocus();
    return bar;
}

const TabPath kTabPaths[] = {
    {"accessible press",
     [](FreshWindow& w) {
         QAccessibleInterface* tab = accessibleTab(w, 3);
         ASSERT_NE(tab, nullptr);
         ASSERT_NE(tab->actionInterface(), nullptr);
         tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
     }},
    {"tab widget setCurrentIndex",
     [](FreshWindow& w) { w.child<QTabWidget>("SSTab1")->setCurrentIndex(3); }},
    {"tab widget setCurrentWidget",
     [](FreshWindow& w) {
         auto* tabs = w.child<QTabWidget>("SSTab1");
         tabs->setCurrentWidget(tabs->widget(3));
     }},
    {"tab bar setCurrentIndex",
     [](FreshWindow& w) { w.window.findChild<QTabBar*>()->setCurrentIndex(3); }},
    {"mouse click",
     [](FreshWindow& w) {
         auto* bar = w.window.findChild<QTabBar*>();
         QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
     }},
    {"right arrows on the tab bar",
     [](FreshWindow& w) {
         QTabBar* bar = focusedTabBar(w);
         for (int i = 0; i < 3; ++i) {
             QTest::keyClick(bar, Qt::Key_Right);
         }
     }},
    {"ctrl tab",
     [](FreshWindow& w) {
         focusedTabBar(w);
         QTest::keyClick(w.child<QTabWidget>("SSTab1"), Qt::Key_Tab, Qt::ControlModifier);
     }},
};

void PrintTo(const TabPath& path, std::ostream* os) {
    *os << path.name;
}

class WindowUnavailableTab : public ::testing::TestWithParam<TabPath> {};

// At 16 points tab 3, "INPUT 33-40", is unavailable.
TEST_P(WindowUnavailableTab, StaysClosed) {
    FreshWindow w;
    showAndActivate(w);
    auto* tabs = w.child<QTabWidget>("SSTab1");
    const PanelConfig before = w.window.configSnapshot();

    GetParam().open(w);
    QTest::qWait(kSettleMs);

    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(tabs->widget(0)->isVisible());
    EXPECT_FALSE(tabs->widget(3)->isVisible());
    EXPECT_FALSE(w.row(33)->isVisible());
    QAccessibleInterface* tab = accessibleTab(w, 3);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->state().disabled);
    EXPECT_FALSE(tab->state().selected);
    EXPECT_EQ(w.window.configSnapshot(), before);
    const std::vector<Bytes> frames = writeNow(w);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(sentByte(frames, 44), 0x10);
}

INSTANTIATE_TEST_SUITE_P(Paths, WindowUnavailableTab, ::testing::ValuesIn(kTabPaths),
                         caseName<TabPath>);

TEST(WindowTabs, AnAvailableTabOpensOnPressAndReportsItsStateAsItChanges) {
    FreshWindow w;
    showAndActivate(w);
    auto* tabs = w.child<QTabWidget>("SSTab1");
    QAccessibleInterface* tab3 = accessibleTab(w, 3);
    ASSERT_NE(tab3, nullptr);
    EXPECT_EQ(tab3->role(), QAccessible::PageTab);
    EXPECT_EQ(tab3->text(QAccessible::Name).toStdString(), "INPUT 33-40");
    EXPECT_TRUE(tab3->actionInterface()->actionNames().isEmpty());

    accessibleAction(w.child<QWidget>("OptNoInput40"), QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(tab3->state().disabled);
    EXPECT_EQ(tab3->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    tab3->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(tabs->currentIndex(), 3);
    EXPECT_TRUE(tab3->state().selected);
    EXPECT_TRUE(w.row(33)->isVisible());
    EXPECT_EQ(accessibleTab(w, 3), tab3) << "one interface per tab";
    EXPECT_TRUE(
        tab3->rect().contains(tabs->tabBar()->mapToGlobal(tabs->tabBar()->tabRect(3).center())));

    // Fewer points while the tab is shown: it becomes unavailable and an available tab is
    // shown instead; the rows of inputs 33 to 40 keep their settings.
    w.row(33)->setInputType(std::string("NC"));
    accessibleAction(w.child<QWidget>("OptNoInput16"), QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(tab3->state().disabled);
    EXPECT_TRUE(tabs->isTabEnabled(tabs->currentIndex()));
    EXPECT_FALSE(w.row(33)->isVisible());
    EXPECT_EQ(w.row(33)->inputType(), "NC");
}

struct NameCase {
    const char* control;
    QAccessible::Role role;
    const char* name;
};

TEST(WindowAccessibility, ControlsReportTheirRolesAndNames) {
    FreshWindow w;
    // clang-format off
    const NameCase cases[] = {
        {"OptNoInput16",       QAccessible::RadioButton,  "16"},
        {"OptflashingRate250", QAccessible::RadioButton,  "250ms"},
        {"chkAutoAck",         QAccessible::CheckBox,     "Use Auto Ack."},
        {"cbbAutoAckTime",     QAccessible::ComboBox,     "Auto acknowledge time"},
        {"CheckRingback",      QAccessible::CheckBox,     "Use Ringback"},
        {"ComboRingback",      QAccessible::ComboBox,     "Ringback time"},
        {"TextAddrNow",        QAccessible::EditableText, "Current address"},
        {"TextAddrNew",        QAccessible::EditableText, "New address"},
        {"Command1",           QAccessible::Button,       "Change"},
        {"cbbFaultDelayTime",  QAccessible::ComboBox,     "Input delay for all inputs"},
        {"TimeAllChange",      QAccessible::Button,       "ChangeAll"},
        {"alarm_btn",          QAccessible::Button,       "Alarm(all)"},
        {"ComboT1",            QAccessible::ComboBox,     "INPUT 1 Input Delay"},
        {"ComboT5",            QAccessible::ComboBox,     "INPUT 5 Input Delay"},
        {"ComboT64",           QAccessible::ComboBox,     "INPUT 64 Input Delay"},
        {"VScroll1_0",         QAccessible::ScrollBar,    "Scroll INPUT 1-16"},
        {"VScroll1_3",         QAccessible::ScrollBar,    "Scroll INPUT 33-40"},
    };
    // clang-format on
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface* iface =
            QAccessible::queryAccessibleInterface(w.child<QWidget>(c.control));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), c.role);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), c.name);
    }
    EXPECT_TRUE(
        QAccessible::queryAccessibleInterface(w.child<QWidget>("TextAddrNow"))->state().readOnly);

    QAccessibleInterface* bar =
        QAccessible::queryAccessibleInterface(w.window.findChild<QTabBar*>());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::PageTabList);
    ASSERT_GE(bar->childCount(), 7);
    for (int t = 0; t < 7; ++t) {
        SCOPED_TRACE(t);
        QAccessibleInterface* tab = bar->child(t);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name).toStdString(),
                  w.child<QTabWidget>("SSTab1")->tabText(t).toStdString());
        EXPECT_EQ(tab->state().disabled, t != 0) << "16 points: only tab 0 is available";
        EXPECT_EQ(tab->state().selected, t == 0);
        EXPECT_EQ(bar->indexOfChild(tab), t);
        EXPECT_EQ(tab->parent(), bar);
    }
}

// The control a focused widget belongs to, as a test names it: the row for a row's own
// controls, the list for its text field, else the widget itself.
QString owningControl(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<InputProperties*>(w) || qobject_cast<QComboBox*>(w)) {
            return w->objectName();
        }
    }
    return widget->objectName();
}

TEST(WindowAccessibility, TabOrderFollowsTheRowsInReadingOrder) {
    FreshWindow w;
    showAndActivate(w);
    QStringList chain;
    QWidget* content = w.child<QWidget>("content");
    for (QWidget* f = content->nextInFocusChain(); f != content; f = f->nextInFocusChain()) {
        // Hidden controls (the tab bar's scroll buttons) and controls that hand their focus to
        // another (the tab control to its bar) are passed over by the Tab key.
        if (!(f->focusPolicy() & Qt::TabFocus) || !content->isAncestorOf(f) || f->isHidden() ||
            f->focusProxy()) {
            continue;
        }
        const QString control = owningControl(f);
        if (chain.isEmpty() || chain.back() != control) {
            chain.append(control);
        }
    }
    QStringList expected = {"OptNoInput16", "OptNoInput24", "OptNoInput32",
                            "OptNoInput40", "OptNoInput48", "OptNoInput56",
                            "OptNoInput64", "chkAutoAck",   "cbbAutoAckTime"};
    for (int rate = 125; rate <= 1000; rate += 125) {
        expected.append(QStringLiteral("OptflashingRate%1").arg(rate));
    }
    expected << "TextAddrNow"
             << "TextAddrNew"
             << "Command1"
             << "cbbFaultDelayTime"
             << "TimeAllChange"
             << "CheckRingback"
             << "ComboRingback"
             // The bulk buttons by rows, the upper row first.
             << "alarm_btn"
             << "NO_btn"
             << "manual_btn"
             << "Buzzer_btn"
             << "bothnon_btn"
             << "indicator_btn"
             << "NC_btn"
             << "auto_btn"
             << "Bell_btn"
             << "bothall_btn"
             << "qt_tabwidget_tabbar";
    // Each row's own controls, then its delay list; tab 0's left column before its right.
    for (int n = 1; n <= kInputCount; ++n) {
        expected << QStringLiteral("InputP%1").arg(n) << QStringLiteral("ComboT%1").arg(n);
    }
    EXPECT_EQ(chain.join(' ').toStdString(), expected.join(' ').toStdString());
}

}  // namespace
}  // namespace ornak::testing
