// The main window's layout tables and the builders of its controls: positions in twips, object
// names, captions, accessible names, value lists and the tab order.

#include "ui/main_window/main_window_layout.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <utility>

#include "model/value_lists.h"
#include "ui/main_window/address_validator.h"
#include "ui/widgets/drop_down_list.h"
#include "ui/main_window/input_properties.h"
#include "ui/widgets/paged_tab_widget.h"
#include "ui/main_window/twips.h"

namespace ornak {

namespace {

// Layout in twips (see ui/twips.h).
constexpr int kDesignClientWidth = 14970;
constexpr int kDesignClientHeight = 12480;
constexpr qreal kInterfacePointSize = 8;
// The tab control's right and bottom edges and a small margin.
constexpr QSize kContentTwips(14175 + 60, 2640 + 8655 + 60);

// The band of panel settings: its frames, their check boxes, lists and buttons.
constexpr int kBandTop = 120;
constexpr int kBandHeight = 1575;
constexpr int kCheckHeight = 255;
constexpr int kListHeight = 315;
constexpr int kButtonHeight = 375;

// The rows: eight to a column, one column on each tab but the first, which has two.
constexpr int kRowsPerColumn = 8;
constexpr int kRowPitch = 960;
constexpr int kFirstRowTop = 120;
constexpr QSize kRowTwips(5775, 975);
constexpr int kDelayFrameWidth = 1095;
constexpr int kScrollMaximum = 960;

struct Placement {
    int left;
    int top;
};

// clang-format off
constexpr std::array<Placement, kPointCounts.size()> kPointCountPlaces = {{
    {360, 360}, {960, 360}, {1560, 360}, {360, 720}, {960, 720}, {1560, 720}, {360, 1080}}};
constexpr std::array<Placement, kFlashingRates.size()> kFlashingRatePlaces = {{
    {120, 315}, {1080, 360}, {2040, 360}, {120, 675}, {1080, 720}, {2040, 720}, {120, 1035},
    {1080, 1035}}};
// clang-format on

int rowOf(int n) {
    return n <= kFirstTabInputs ? (n - 1) % kRowsPerColumn
                                : (n - kFirstTabInputs - 1) % kRowsPerColumn;
}

// Left edges of input n's row editor and delay frame inside its tab's frame.
Placement columnOf(int n) {
    if (n <= kRowsPerColumn) {
        return {120, 5760};
    }
    if (n <= kFirstTabInputs) {
        return {6840, 12480};
    }
    return {3840, 9480};
}

QString tabCaption(int t) {
    return t == 0 ? QStringLiteral("INPUT 1-16")
                  : QStringLiteral("INPUT %1-%2")
                        .arg(kFirstTabInputs + 1 + (t - 1) * kRowsPerColumn)
                        .arg(kFirstTabInputs + t * kRowsPerColumn);
}

QString delayText(int index) {
    QString text = QString::fromStdString(InputDelayList::text(index, '.'));
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

template <typename Widget, typename... Args>
Widget* place(QWidget* parent, const QString& name, const QRect& geometry, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

QGroupBox* bandFrame(QWidget* content, const char* name, const char* caption, int left, int width) {
    return place<QGroupBox>(content, name, twipsRect(left, kBandTop, width, kBandHeight),
                            QString::fromLatin1(caption));
}

QLabel* unitLabel(QWidget* frame, const char* name, const char* text) {
    return place<QLabel>(frame, name, twipsRect(1320, 990, 735, kCheckHeight),
                         QString::fromLatin1(text));
}

// All entries in one insertion: the list's model takes them in one step instead of one by one.
void fillList(QComboBox* list, const QStringList& texts) {
    list->clear();
    list->addItems(texts);
}

template <typename List>
QStringList listTexts() {
    QStringList texts;
    texts.reserve(List::kCount);
    for (int i = 0; i < List::kCount; ++i) {
        texts.append(QString::fromStdString(List::text(i)));
    }
    return texts;
}

// An option per value, named by the prefix and the value, captioned by the value and the unit.
struct OptionNames {
    const char* namePrefix;
    const char* unit;
    int width;
};

template <typename Value, std::size_t N>
void placeOptions(QGroupBox* frame, std::array<QRadioButton*, N>& options,
                  const std::array<Value, N>& values, const std::array<Placement, N>& places,
                  const OptionNames& names) {
    for (std::size_t i = 0; i < N; ++i) {
        const QString value = QString::number(values[i]);
        options[i] =
            place<QRadioButton>(frame, QLatin1String(names.namePrefix) + value,
                                twipsRect(places[i].left, places[i].top, names.width, kCheckHeight),
                                value + QLatin1String(names.unit));
    }
}

void buildPanelSettings(QWidget* content, MainWindowControls& c) {
    QGroupBox* points = bandFrame(content, "Frame3", "NO.Of Point.", 120, 2415);
    placeOptions(points, c.pointCount, kPointCounts, kPointCountPlaces, {"OptNoInput", "", 585});

    QGroupBox* autoAck = bandFrame(content, "Frame1", "Auto Ack. Setting", 2520, 2175);
    c.autoAck = place<QCheckBox>(autoAck, "chkAutoAck", twipsRect(240, 360, 1815, kCheckHeight),
                                 QStringLiteral("Use Auto Ack."));
    c.autoAckTime =
        place<DropDownList>(autoAck, "cbbAutoAckTime", twipsRect(120, 960, 1095, kListHeight));
    c.autoAckTime->setAccessibleName(QStringLiteral("Auto acknowledge time"));
    c.autoAckUnit = unitLabel(autoAck, "Label1", "Second");

    QGroupBox* flashing = bandFrame(content, "Frame2", "Flash Timming", 4680, 3135);
    placeOptions(flashing, c.flashingRate, kFlashingRates, kFlashingRatePlaces,
                 {"OptflashingRate", "ms", 915});

    QGroupBox* modbus = bandFrame(content, "Frame4", "Modbus Setting", 7800, 2535);
    c.addressNow = place<QLineEdit>(modbus, "TextAddrNow", twipsRect(240, 360, 855, kListHeight),
                                    QStringLiteral("1"));
    c.addressNow->setReadOnly(true);
    c.addressNow->setAccessibleName(QStringLiteral("Current address"));
    auto* addressLabel = place<QLabel>(modbus, "Label2", twipsRect(1200, 360, 1215, kCheckHeight),
                                       QStringLiteral("Current     Addr."));
    addressLabel->setTextFormat(Qt::PlainText);
    c.addressNew = place<QLineEdit>(modbus, "TextAddrNew", twipsRect(240, 960, 735, kListHeight),
                                    QStringLiteral("1"));
    c.addressNew->setAccessibleName(QStringLiteral("New address"));
    // Only bus addresses 0 to 255 can be typed: the panel acknowledges a write from the address
    // its frames went to, and a text such as "12.5" would send to 12 but never match the reply.
    c.addressNew->setValidator(new AddressValidator(c.addressNew));
    c.changeAddress = place<QPushButton>(
        modbus, "Command1", twipsRect(1080, 960, 1215, kButtonHeight), QStringLiteral("Change"));

    QGroupBox* delay = bandFrame(content, "Frame12", "Input Delay", 10320, 1575);
    c.commonDelay =
        place<DropDownList>(delay, "cbbFaultDelayTime", twipsRect(360, 480, 855, kListHeight));
    c.commonDelay->setAccessibleName(QStringLiteral("Input delay for all inputs"));
    c.timeAllChange =
        place<QPushButton>(delay, "TimeAllChange", twipsRect(240, 1080, 1095, kButtonHeight),
                           QStringLiteral("ChangeAll"));

    QGroupBox* ringback = bandFrame(content, "Frame13", "Ringback. Setting", 11880, 2175);
    c.ringback =
        place<QCheckBox>(ringback, "CheckRingback", twipsRect(240, 360, 1815, kCheckHeight),
                         QStringLiteral("Use Ringback"));
    c.ringbackTime =
        place<DropDownList>(ringback, "ComboRingback", twipsRect(120, 960, 1095, kListHeight));
    c.ringbackTime->setAccessibleName(QStringLiteral("Ringback time"));
    c.ringbackUnit = unitLabel(ringback, "Label3", "Minute");
}

void buildBulkButtons(QWidget* content, MainWindowControls& c) {
    using Row = InputProperties;
    struct BulkEntry {
        const char* name;
        const char* caption;
        void (Row::*setter)(const InputValue&);
        const char* value;
    };
    // Column by column, the upper button first.
    // clang-format off
    const std::array<BulkEntry, 10> buttons = {{
        {"alarm_btn", "Alarm(all)", &Row::setFaultIndicator, "FAULT"},
        {"indicator_btn", "Indicator(all)", &Row::setFaultIndicator, "INDICATOR"},
        {"NO_btn", "NO(all)", &Row::setInputType, "NO"},
        {"NC_btn", "NC(all)", &Row::setInputType, "NC"},
        {"manual_btn", "Manual(all)", &Row::setFaultType, "MANUAL"},
        {"auto_btn", "Auto(all)", &Row::setFaultType, "AUTO"},
        {"Buzzer_btn", "Buzzer(all)", &Row::setOutputType, "BUZZER"},
        {"Bell_btn", "Bell(all)", &Row::setOutputType, "BELL"},
        {"bothnon_btn", "Both(Non)", &Row::setOutputBoth, "SINGLE"},
        {"bothall_btn", "Both(all)", &Row::setOutputBoth, "BOTH"},
    }};
    // clang-format on
    constexpr int kLefts[] = {2520, 4110, 5700, 7290, 8880};
    constexpr int kTops[] = {1680, 2160};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const QRect geometry = twipsRect(kLefts[i / 2], kTops[i % 2], 975, 495);
        c.bulk[i] = {place<QPushButton>(content, buttons[i].name, geometry,
                                        QString::fromLatin1(buttons[i].caption)),
                     buttons[i].setter, buttons[i].value};
    }
}

void buildTabs(QWidget* content, MainWindowControls& c) {
    c.tabs = place<PagedTabWidget>(content, "SSTab1", twipsRect(0, 2640, 14175, 8655));
    for (int t = 0; t < kTabCount; ++t) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("SSTab1Page%1").arg(t));
        c.tabs->addTab(page, tabCaption(t));
        // Polished while still empty: polishing the window on its first show then stops at the
        // pages, and each control is polished when it is first shown, so the rows on the six
        // pages behind the first one cost no polish until their page is opened.
        page->ensurePolished();
        // Caption-less frames Frame5 (tab 0) to Frame11 (tab 6) clip the rows scrolled out.
        c.tabFrames[t] = place<QGroupBox>(page, QStringLiteral("Frame%1").arg(5 + t), QRect());
        // The scroll bars are the control array VScroll1(0..6); bar t is named VScroll1_t.
        QScrollBar* bar =
            place<QScrollBar>(page, QStringLiteral("VScroll1_%1").arg(t), QRect(), Qt::Vertical);
        bar->setRange(0, kScrollMaximum);
        bar->setSingleStep(kScrollMaximum);
        bar->setPageStep(kScrollMaximum);
        bar->setAccessibleName(QStringLiteral("Scroll %1").arg(tabCaption(t)));
        c.bars[t] = bar;
    }
    placeTabContents(c);

    for (int n = 1; n <= kInputCount; ++n) {
        QGroupBox* frame = c.tabFrames[tabOfInput(n)];
        const Placement column = columnOf(n);
        const int top = baseTopTwips(n);
        auto* row = new InputProperties(frame);
        row->setObjectName(QStringLiteral("InputP%1").arg(n));
        placeInTwips(row, column.left, top, kRowTwips.width(), kRowTwips.height());
        c.rows[n - 1] = row;

        // The delay frame at the top of each column carries the caption.
        const QString caption = rowOf(n) == 0 ? QStringLiteral("Input Delay") : QString();
        c.delayFrames[n - 1] = place<QGroupBox>(
            frame, QStringLiteral("FrameT%1").arg(n),
            twipsRect(column.top, top, kDelayFrameWidth, kRowTwips.height()), caption);
        c.delays[n - 1] =
            place<DropDownList>(c.delayFrames[n - 1], QStringLiteral("ComboT%1").arg(n),
                                twipsRect(120, 360, 855, kListHeight));
        c.delays[n - 1]->setAccessibleName(QStringLiteral("INPUT %1 Input Delay").arg(n));
    }
}

// Controls join the focus chain in the order they are made: the band left to right, then the
// tab control, each row followed by its delay list. Only the bulk buttons are made column by
// column; the Tab key takes them in reading order, the upper row first.
void orderBulkButtons(const MainWindowControls& c) {
    QWidget* previous = c.bulk[0].button;
    for (std::size_t row = 0; row < 2; ++row) {
        for (std::size_t i = row; i < c.bulk.size(); i += 2) {
            if (c.bulk[i].button != previous) {
                QWidget::setTabOrder(previous, c.bulk[i].button);
                previous = c.bulk[i].button;
            }
        }
    }
}

}  // namespace

QSize designClientSize() {
    return {twipsToPixels(kDesignClientWidth), twipsToPixels(kDesignClientHeight)};
}

QSize contentSize() {
    return {twipsToPixels(kContentTwips.width()), twipsToPixels(kContentTwips.height())};
}

// The layout leaves room for captions in an 8 point interface font. A wider system font (DejaVu
// Sans on Linux) is taken in its narrower cut where one is installed, so "Indicator" still fits.
QFont interfaceFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (font.pointSizeF() > kInterfacePointSize) {
        font.setPointSizeF(kInterfacePointSize);
    }
    constexpr int kCheckBoxTextRoom = 975 / kTwipsPerPixel - 20;  // box width less its indicator
    if (QFontMetrics(font).horizontalAdvance(QStringLiteral("Indicator")) > kCheckBoxTextRoom) {
        font.setStretch(QFont::SemiCondensed);
    }
    return font;
}

MainWindowControls buildMainWindowContent(QWidget* content) {
    MainWindowControls controls;
    buildPanelSettings(content, controls);
    buildBulkButtons(content, controls);
    buildTabs(content, controls);
    orderBulkButtons(controls);
    return controls;
}

void placeTabContents(const MainWindowControls& controls) {
    for (int t = 0; t < kTabCount; ++t) {
        const QPoint origin = controls.tabs->widget(t)->mapTo(controls.tabs, QPoint(0, 0));
        const QRect frame =
            t == 0 ? twipsRect(240, 360, 13695, 8175) : twipsRect(240, 360, 12735, 8055);
        const QRect bar =
            t == 0 ? twipsRect(13920, 480, 255, 6735) : twipsRect(13080, 480, 495, 6735);
        // Laid out in the tab control's coordinates; never above the page's top edge.
        const auto onPage = [&origin](QRect r) {
            r.translate(-origin);
            if (r.top() < 0) {
                r.moveTop(0);
            }
            return r;
        };
        controls.tabFrames[t]->setGeometry(onPage(frame));
        controls.bars[t]->setGeometry(onPage(bar));
    }
}

void captionRows(const MainWindowControls& controls) {
    for (int n = 1; n <= kInputCount; ++n) {
        controls.rows[n - 1]->setCaption(QStringLiteral("INPUT %1").arg(n));
    }
}

void fillDelayLists(const MainWindowControls& controls) {
    QStringList texts;
    texts.reserve(InputDelayList::kCount);
    for (int i = 0; i < InputDelayList::kCount; ++i) {
        texts.append(delayText(i));
    }
    fillList(controls.commonDelay, texts);
    controls.commonDelay->setCurrentIndex(0);
    for (DropDownList* list : controls.delays) {
        fillList(list, texts);
        list->setCurrentIndex(0);
    }
}

void fillTimeLists(const MainWindowControls& controls) {
    fillList(controls.autoAckTime, listTexts<AutoAckTimeList>());
    fillList(controls.ringbackTime, listTexts<RingbackTimeList>());
}

// Tab of input n (1 to 64): sixteen inputs on tab 0, eight on each further tab.
int tabOfInput(int n) {
    return n <= kFirstTabInputs ? 0 : (n - kFirstTabInputs - 1) / kRowsPerColumn + 1;
}

int baseTopTwips(int n) {
    return kFirstRowTop + kRowPitch * rowOf(n);
}

}  // namespace ornak
