#include "ui/frm_main_config.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <cstdint>

#include "logging/link_log.h"
#include "model/value_lists.h"
#include "settings/frm_setup.h"
#include "settings/port_setting.h"
#include "ui/drop_down_list.h"
#include "ui/input_properties.h"
#include "ui/line_monitor.h"
#include "ui/twips.h"

namespace ornak {

namespace {

constexpr const char* kWindowCaption = "ORNAK-01 Configuration V 2.0";
constexpr const char* kMessageTitle = "ORNAK-01";

// Layout in twips (see ui/twips.h).
constexpr int kDesignClientWidth = 14970;
constexpr int kDesignClientHeight = 12480;
constexpr int kWindowTopOffset = 50;
constexpr qreal kInterfacePointSize = 8;
constexpr int kContentWidth = 14175 + 60;  // the tab control's right edge and a small margin
constexpr int kContentHeight = 2640 + 8655 + 60;
constexpr int kBandTop = 120;
constexpr int kBandHeight = 1575;
constexpr int kCheckHeight = 255;
constexpr int kListHeight = 315;
constexpr int kButtonHeight = 375;

constexpr int kRowsPerColumn = 8;
constexpr int kRowPitch = 960;
constexpr int kFirstRowTop = 120;
constexpr int kRowWidth = 5775;
constexpr int kRowHeight = 975;
constexpr int kDelayFrameWidth = 1095;
constexpr int kFirstTabInputs = 16;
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

// Tab of input n (1 to 64): sixteen inputs on tab 0, eight on each further tab.
int tabOf(int n) {
    return n <= kFirstTabInputs ? 0 : (n - kFirstTabInputs - 1) / kRowsPerColumn + 1;
}

int rowOf(int n) {
    return n <= kFirstTabInputs ? (n - 1) % kRowsPerColumn
                                : (n - kFirstTabInputs - 1) % kRowsPerColumn;
}

int baseTopTwips(int n) {
    return kFirstRowTop + kRowPitch * rowOf(n);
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

QString delayText(int index) {
    QString text = QString::fromStdString(InputDelayList::text(index, '.'));
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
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

QStringList delayTexts() {
    QStringList texts;
    texts.reserve(InputDelayList::kCount);
    for (int i = 0; i < InputDelayList::kCount; ++i) {
        texts.append(delayText(i));
    }
    return texts;
}

// All entries in one insertion: the list's model takes them in one step instead of one by one.
void fillDelayList(QComboBox* list, const QStringList& texts) {
    list->clear();
    list->addItems(texts);
    list->setCurrentIndex(0);
}

template <typename List>
void fillTimeList(QComboBox* list) {
    QStringList texts;
    texts.reserve(List::kCount);
    for (int i = 0; i < List::kCount; ++i) {
        texts.append(QString::fromStdString(List::text(i)));
    }
    list->clear();
    list->addItems(texts);
}

template <typename Enum, typename Parse>
Enum fromRowText(const QString& text, Parse parse, Enum fallback) {
    return parse(text.toStdString()).value_or(fallback);
}

}  // namespace

frmMainConfig::frmMainConfig(NotifyingSerialPort& port, SettingsStore& store, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_port(port),
      m_store(store),
      m_link(port, *this) {
    setObjectName("frmMainConfig");
    setFont(interfaceFont());
    m_timer = new QTimer(this);
    m_timer->setObjectName("Timer1");
    m_timer->setInterval(kTimerIntervalMs);
    // Time-outs count whole ticks from the command: a coarse timer may drift by up to 5 %,
    // which would move the fourth tick of a read by 200 ms.
    m_timer->setTimerType(Qt::PreciseTimer);
    // The traffic is watched from the start: the monitor keeps it, the log prints it when on.
    static LinkLog linkLog;
    m_lineMonitor = new LineMonitor(this);
    m_link.addObserver(m_lineMonitor->observer());
    m_link.addObserver(linkLog);

    buildContent();
    buildMenus();
    connectControls();
    load();
    m_timer->start();
    // Every new control has posted itself a request to be polished, which would polish the
    // rows on the six hidden pages at the next pass of the event loop. The requests are
    // dropped: a control is polished all the same before it is first shown (the pages were
    // polished while still empty, so the window's own polish stops at them). Requests of
    // controls outside the window go too; they are polished on their first show as well.
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
}

frmMainConfig::~frmMainConfig() = default;

void frmMainConfig::buildContent() {
    auto* area = new QScrollArea(this);
    area->setObjectName("contentArea");
    area->setFrameShape(QFrame::NoFrame);
    // On a screen lower than the window's design the content scrolls instead of being cut off.
    auto* content = new QWidget;
    content->setObjectName("content");
    content->setFixedSize(twipsToPixels(kContentWidth), twipsToPixels(kContentHeight));
    // Into the window before the controls are made, so they take the window's font as they are
    // created; a finished tree moved in later would be told of a new font, widget by widget.
    area->setWidget(content);
    setCentralWidget(area);
    buildPanelSettings(content);
    buildBulkButtons(content);
    buildTabs(content);
    resize(twipsToPixels(kDesignClientWidth), twipsToPixels(kDesignClientHeight));
}

void frmMainConfig::buildPanelSettings(QWidget* content) {
    QGroupBox* points = bandFrame(content, "Frame3", "NO.Of Point.", 120, 2415);
    for (std::size_t i = 0; i < kPointCounts.size(); ++i) {
        const QString count = QString::number(kPointCounts[i]);
        m_pointCount[i] = place<QRadioButton>(
            points, "OptNoInput" + count,
            twipsRect(kPointCountPlaces[i].left, kPointCountPlaces[i].top, 585, kCheckHeight),
            count);
    }

    QGroupBox* autoAck = bandFrame(content, "Frame1", "Auto Ack. Setting", 2520, 2175);
    m_autoAck = place<QCheckBox>(autoAck, "chkAutoAck", twipsRect(240, 360, 1815, kCheckHeight),
                                 QStringLiteral("Use Auto Ack."));
    m_autoAckTime =
        place<DropDownList>(autoAck, "cbbAutoAckTime", twipsRect(120, 960, 1095, kListHeight));
    m_autoAckUnit = unitLabel(autoAck, "Label1", "Second");

    QGroupBox* flashing = bandFrame(content, "Frame2", "Flash Timming", 4680, 3135);
    for (std::size_t i = 0; i < kFlashingRates.size(); ++i) {
        const QString rate = QString::number(kFlashingRates[i]);
        m_flashingRate[i] = place<QRadioButton>(
            flashing, "OptflashingRate" + rate,
            twipsRect(kFlashingRatePlaces[i].left, kFlashingRatePlaces[i].top, 915, kCheckHeight),
            rate + "ms");
    }

    QGroupBox* modbus = bandFrame(content, "Frame4", "Modbus Setting", 7800, 2535);
    m_addressNow = place<QLineEdit>(modbus, "TextAddrNow", twipsRect(240, 360, 855, kListHeight),
                                    QStringLiteral("1"));
    m_addressNow->setReadOnly(true);
    auto* addressLabel = place<QLabel>(modbus, "Label2", twipsRect(1200, 360, 1215, kCheckHeight),
                                       QStringLiteral("Current     Addr."));
    addressLabel->setTextFormat(Qt::PlainText);
    m_addressNew = place<QLineEdit>(modbus, "TextAddrNew", twipsRect(240, 960, 735, kListHeight),
                                    QStringLiteral("1"));
    // Only bus addresses 0 to 255 can be typed: the panel acknowledges a write from the address
    // its frames went to, and a text such as "12.5" would send to 12 but never match the reply.
    m_addressNew->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])?")),
        m_addressNew));
    m_changeAddress = place<QPushButton>(
        modbus, "Command1", twipsRect(1080, 960, 1215, kButtonHeight), QStringLiteral("Change"));

    QGroupBox* delay = bandFrame(content, "Frame12", "Input Delay", 10320, 1575);
    m_commonDelay =
        place<DropDownList>(delay, "cbbFaultDelayTime", twipsRect(360, 480, 855, kListHeight));
    m_timeAllChange =
        place<QPushButton>(delay, "TimeAllChange", twipsRect(240, 1080, 1095, kButtonHeight),
                           QStringLiteral("ChangeAll"));

    QGroupBox* ringback = bandFrame(content, "Frame13", "Ringback. Setting", 11880, 2175);
    m_ringback =
        place<QCheckBox>(ringback, "CheckRingback", twipsRect(240, 360, 1815, kCheckHeight),
                         QStringLiteral("Use Ringback"));
    m_ringbackTime =
        place<DropDownList>(ringback, "ComboRingback", twipsRect(120, 960, 1095, kListHeight));
    m_ringbackUnit = unitLabel(ringback, "Label3", "Minute");
}

void frmMainConfig::buildBulkButtons(QWidget* content) {
    using Row = InputProperties;
    struct BulkButton {
        const char* name;
        const char* caption;
        void (Row::*setter)(const InputValue&);
        const char* value;
    };
    // Column by column, the upper button first.
    // clang-format off
    const std::array<BulkButton, 10> buttons = {{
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
        m_bulk[i] = {place<QPushButton>(content, buttons[i].name, geometry,
                                        QString::fromLatin1(buttons[i].caption)),
                     buttons[i].setter, buttons[i].value};
    }
}

void frmMainConfig::buildTabs(QWidget* content) {
    m_tabs = place<QTabWidget>(content, "SSTab1", twipsRect(0, 2640, 14175, 8655));
    for (int t = 0; t < kTabCount; ++t) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("SSTab1Page%1").arg(t));
        const QString caption = t == 0 ? QStringLiteral("INPUT 1-16")
                                       : QStringLiteral("INPUT %1-%2")
                                             .arg(kFirstTabInputs + 1 + (t - 1) * 8)
                                             .arg(kFirstTabInputs + t * 8);
        m_tabs->addTab(page, caption);
        // Polished while still empty: polishing the window on its first show then stops at the
        // pages, and each control is polished when it is first shown, so the rows on the six
        // pages behind the first one cost no polish until their page is opened.
        page->ensurePolished();
        // Caption-less frames Frame5 (tab 0) to Frame11 (tab 6) clip the rows scrolled out.
        m_tabFrames[t] = place<QGroupBox>(page, QStringLiteral("Frame%1").arg(5 + t), QRect());
        // The scroll bars are the control array VScroll1(0..6); bar t is named VScroll1_t.
        QScrollBar* bar =
            place<QScrollBar>(page, QStringLiteral("VScroll1_%1").arg(t), QRect(), Qt::Vertical);
        bar->setRange(0, kScrollMaximum);
        bar->setSingleStep(kScrollMaximum);
        bar->setPageStep(kScrollMaximum);
        m_bars[t] = bar;
    }
    placeTabContents();

    for (int n = 1; n <= kInputCount; ++n) {
        QGroupBox* frame = m_tabFrames[tabOf(n)];
        const Placement column = columnOf(n);
        const int top = baseTopTwips(n);
        auto* row = new InputProperties(frame);
        row->setObjectName(QStringLiteral("InputP%1").arg(n));
        placeInTwips(row, column.left, top, kRowWidth, kRowHeight);
        m_rows[n - 1] = row;

        // The delay frame at the top of each column carries the caption.
        const QString caption = rowOf(n) == 0 ? QStringLiteral("Input Delay") : QString();
        m_delayFrames[n - 1] =
            place<QGroupBox>(frame, QStringLiteral("FrameT%1").arg(n),
                             twipsRect(column.top, top, kDelayFrameWidth, kRowHeight), caption);
        m_delays[n - 1] =
            place<DropDownList>(m_delayFrames[n - 1], QStringLiteral("ComboT%1").arg(n),
                                twipsRect(120, 360, 855, kListHeight));
    }
}

void frmMainConfig::placeTabContents() {
    for (int t = 0; t < kTabCount; ++t) {
        const QPoint origin = m_tabs->widget(t)->mapTo(m_tabs, QPoint(0, 0));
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
        m_tabFrames[t]->setGeometry(onPage(frame));
        m_bars[t]->setGeometry(onPage(bar));
    }
}

void frmMainConfig::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    file->setObjectName("mnuFile");
    m_exit = file->addAction(QStringLiteral("Exit"));
    m_exit->setObjectName("mnuExit");
    // A command on the menu bar itself, with no items.
    m_comSetting = bar->addAction(QStringLiteral("Communication Setting"));
    m_comSetting->setObjectName("mnuComSetting");
    m_lineMonitorAction = bar->addAction(QStringLiteral("Line Monitor"));
    m_lineMonitorAction->setObjectName("mnuLineMonitor");
    QMenu* transfer = bar->addMenu(QStringLiteral("Read/WriteConfig"));
    transfer->setObjectName("mnuDownloadUpload");
    m_download = transfer->addAction(QStringLiteral("WriteConfig."));
    m_download->setObjectName("mnuDownload");
    m_upload = transfer->addAction(QStringLiteral("ReadConfig."));
    m_upload->setObjectName("mnuUpload");
}

void frmMainConfig::connectControls() {
    // Check boxes and point-count options run their handlers on every change of state, made by
    // the user or by code (a read applies its values through them).
    connect(m_autoAck, &QCheckBox::toggled, this, &frmMainConfig::onAutoAckClick);
    connect(m_ringback, &QCheckBox::toggled, this, &frmMainConfig::onRingbackClick);
    for (std::size_t i = 0; i < kPointCounts.size(); ++i) {
        const int count = kPointCounts[i];
        connect(m_pointCount[i], &QRadioButton::toggled, this, [this, count](bool selected) {
            if (selected) {
                onPointCountSelected(count);
            }
        });
    }
    for (int t = 0; t < kTabCount; ++t) {
        connect(m_bars[t], &QScrollBar::valueChanged, this, [this, t] { onScrollChange(t); });
    }
    for (const BulkButton& bulk : m_bulk) {
        connect(bulk.button, &QPushButton::clicked, this,
                [this, bulk] { setAllRows(bulk.setter, bulk.value); });
    }
    connect(m_timeAllChange, &QPushButton::clicked, this, &frmMainConfig::onTimeAllChange);

    connect(m_changeAddress, &QPushButton::clicked, this, [this] { m_link.ChangeAddress(); });
    connect(m_download, &QAction::triggered, this, [this] { m_link.WriteConfig(); });
    connect(m_upload, &QAction::triggered, this, [this] { m_link.ReadConfig(); });
    connect(m_comSetting, &QAction::triggered, this, &frmMainConfig::showSetupDialog);
    connect(m_lineMonitorAction, &QAction::triggered, m_lineMonitor, &LineMonitor::showWindow);
    connect(m_exit, &QAction::triggered, this, &QWidget::close);

    // Queued: a receive event that opens a box must not hold back the next notification.
    connect(
        &m_port, &NotifyingSerialPort::bytesArrived, this, [this] { m_link.onBytesArrived(); },
        Qt::QueuedConnection);
    // Queued: Qt holds a timer's next timeout back while its slot runs a nested event loop, and
    // a failure box is one; the next ticks must still reach the link.
    connect(
        m_timer, &QTimer::timeout, this, [this] { m_link.onTick(); }, Qt::QueuedConnection);
}

void frmMainConfig::load() {
    for (int n = 1; n <= kInputCount; ++n) {
        m_rows[n - 1]->setCaption(QStringLiteral("INPUT %1").arg(n));
    }
    m_pointCount[0]->setChecked(true);
    for (int k = 1; k < kTabCount; ++k) {
        m_tabs->tabBar()->setTabEnabled(k, false);
    }
    m_flashingRate[1]->setChecked(true);  // 250 ms
    setWindowTitle(QString::fromLatin1(kWindowCaption));
    // The checksum tables are the protocol's constants, filled when the program is built.
    m_autoAckTime->setEnabled(false);
    const QStringList delays = delayTexts();
    fillDelayList(m_commonDelay, delays);
    for (DropDownList* list : m_delays) {
        fillDelayList(list, delays);
    }
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        const int left =
            area.left() + std::max(0, (area.width() - twipsToPixels(kMaxOuterWidthTwips)) / 2);
        move(left, area.top() + twipsToPixels(kWindowTopOffset));
    }
    fillTimeList<AutoAckTimeList>(m_autoAckTime);
    m_autoAckTime->setEnabled(false);
    m_autoAckTime->setCurrentIndex(0);
    fillTimeList<RingbackTimeList>(m_ringbackTime);
    m_ringbackTime->setEnabled(false);
    m_ringbackTime->setCurrentIndex(0);
    // The link starts idle with no tick counted.
}

InputProperties* frmMainConfig::inputRow(int n) const {
    return n >= 1 && n <= kInputCount ? m_rows[static_cast<std::size_t>(n - 1)] : nullptr;
}

QComboBox* frmMainConfig::delayList(int n) const {
    return n >= 1 && n <= kInputCount ? m_delays[static_cast<std::size_t>(n - 1)] : nullptr;
}

// --- Handlers ---------------------------------------------------------------------------------

void frmMainConfig::onAutoAckClick() {
    const bool ticked = m_autoAck->isChecked();
    m_autoAckTime->setEnabled(ticked);
    m_autoAckUnit->setEnabled(ticked);
    // Ticking never selects an entry; clearing the box clears the selection.
    if (!ticked) {
        m_autoAckTime->setCurrentIndex(-1);
    }
}

void frmMainConfig::onRingbackClick() {
    const bool ticked = m_ringback->isChecked();
    m_ringbackTime->setEnabled(ticked);
    m_ringbackUnit->setEnabled(ticked);
    if (!ticked) {
        m_ringbackTime->setCurrentIndex(-1);
    }
}

void frmMainConfig::onPointCountSelected(int count) {
    // Every tab is set on every selection, so the result does not depend on the previous count.
    // Only the tab is made unavailable: the rows on its page keep their own enabled states.
    for (int k = 1; k < kTabCount; ++k) {
        m_tabs->tabBar()->setTabEnabled(k, count >= kFirstTabInputs + kRowsPerColumn * k);
    }
}

int frmMainConfig::rowTopTwips(int n) const {
    // 16-bit as the panel editor always computed it; the operands stay within 0 to 6840.
    return static_cast<std::int16_t>(baseTopTwips(n) - m_bars[tabOf(n)]->value());
}

void frmMainConfig::onScrollChange(int /*bar*/) {
    // Every row follows its own tab's bar, so moving one bar moves only its tab's rows.
    for (int n = 1; n <= kInputCount; ++n) {
        InputProperties* row = m_rows[n - 1];
        row->move(row->x(), twipsToPixels(rowTopTwips(n)));
    }
    for (int n = 1; n <= kInputCount; ++n) {
        QGroupBox* frame = m_delayFrames[n - 1];
        frame->move(frame->x(), twipsToPixels(rowTopTwips(n)));
    }
}

void frmMainConfig::setAllRows(void (InputProperties::*setter)(const InputValue&),
                               const char* value) {
    // Every row, also those on tabs the point count makes unavailable; no row is skipped.
    const InputValue given{std::string(value)};
    for (InputProperties* row : m_rows) {
        (row->*setter)(given);
    }
}

void frmMainConfig::onTimeAllChange() {
    for (DropDownList* list : m_delays) {
        list->setCurrentIndex(m_commonDelay->currentIndex());
    }
}

void frmMainConfig::showSetupDialog() {
    frmSetup::showSingle(m_store, this, [this](const std::string& portText) {
        const bool stored =
            applyCommPortChoice(m_store, portText, m_port.isOpen(),
                                [this](std::int16_t number) { m_port.setPortNumber(number); });
        if (!stored) {
            showMessage("The port setting could not be saved.", MessageIcon::Error,
                        "The settings file cannot be written; the port number is kept for this "
                        "session only.");
        }
    });
}

// --- Window events ----------------------------------------------------------------------------

void frmMainConfig::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    applySizeLimit();
}

void frmMainConfig::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The window system may add its frame after the first resize; the limit counts the frame.
    applySizeLimit();
}

void frmMainConfig::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    placeTabContents();
    QTimer::singleShot(0, this, &frmMainConfig::applySizeLimit);
}

void frmMainConfig::closeEvent(QCloseEvent* event) {
    if (frmSetup* setup = frmSetup::openInstance()) {
        setup->close();
    }
    m_lineMonitor->closeWindow();
    m_timer->stop();
    QMainWindow::closeEvent(event);
}

void frmMainConfig::applySizeLimit() {
    // The outer size counts the frame and the caption bar (the menu bar is inside geometry()).
    const QSize frame = frameGeometry().size() - geometry().size();
    const int maxWidth = twipsToPixels(kMaxOuterWidthTwips) - frame.width();
    const int maxHeight = twipsToPixels(kMaxOuterHeightTwips) - frame.height();
    QSize limited = size();
    if (limited.width() > maxWidth) {
        limited.setWidth(maxWidth);
    }
    if (limited.height() > maxHeight) {
        limited.setHeight(maxHeight);
    }
    if (limited != size()) {
        resize(limited);
    }
}

// --- LinkHost ---------------------------------------------------------------------------------

PanelConfig frmMainConfig::configSnapshot() const {
    PanelConfig config;
    for (int n = 1; n <= kInputCount; ++n) {
        const InputProperties* row = m_rows[n - 1];
        InputSetting& input = config.input(n);
        input.inputType = fromRowText(row->inputType(), inputTypeFromText, InputType::NO);
        input.faultType = fromRowText(row->faultType(), faultTypeFromText, FaultType::Manual);
        input.outputType = fromRowText(row->outputType(), outputTypeFromText, OutputType::Buzzer);
        input.outputBoth = fromRowText(row->outputBoth(), outputBothFromText, OutputBoth::Single);
        input.faultIndicator =
            fromRowText(row->faultIndicator(), faultIndicatorFromText, FaultIndicator::Fault);
        input.delay = m_delays[n - 1]->currentIndex();
    }
    for (std::size_t i = 0; i < kPointCounts.size(); ++i) {
        if (m_pointCount[i]->isChecked()) {
            config.pointCount = kPointCounts[i];
        }
    }
    for (std::size_t i = 0; i < kFlashingRates.size(); ++i) {
        if (m_flashingRate[i]->isChecked()) {
            config.flashingRate = kFlashingRates[i];
        }
    }
    config.autoAckEnabled = m_autoAck->isChecked();
    config.autoAckTime = m_autoAckTime->currentIndex();
    config.ringbackEnabled = m_ringback->isChecked();
    config.ringbackTime = m_ringbackTime->currentIndex();
    config.commonDelay = m_commonDelay->currentIndex();
    config.currentAddress = currentAddressText();
    config.newAddress = newAddressText();
    return config;
}

std::string frmMainConfig::currentAddressText() const {
    return m_addressNow->text().toStdString();
}

std::string frmMainConfig::newAddressText() const {
    return m_addressNew->text().toStdString();
}

void frmMainConfig::setCurrentAddressText(const std::string& text) {
    m_addressNow->setText(QString::fromStdString(text));
}

void frmMainConfig::showMessage(const std::string& text, MessageIcon icon,
                                const std::string& informative) {
    QMessageBox box(this);
    box.setWindowTitle(QString::fromLatin1(kMessageTitle));
    box.setText(QString::fromStdString(text));
    box.setInformativeText(QString::fromStdString(informative));
    switch (icon) {
        case MessageIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

void frmMainConfig::openSetupDialog() {
    showSetupDialog();
}

void frmMainConfig::pause(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(std::max(0, milliseconds)));
}

void frmMainConfig::startTimer() {
    // A running timer keeps its period.
    if (!m_timer->isActive()) {
        m_timer->start();
    }
}

void frmMainConfig::stopTimer() {
    m_timer->stop();
}

std::string frmMainConfig::storedPortText() const {
    return storedCommPort(m_store);
}

// --- ConfigTarget -----------------------------------------------------------------------------

void frmMainConfig::setCurrentAddress(const std::string& text) {
    setCurrentAddressText(text);
}

void frmMainConfig::setInputType(int input, InputType value) {
    if (InputProperties* row = inputRow(input)) {
        row->setInputType(std::string(toText(value)));
    }
}

void frmMainConfig::setFaultType(int input, FaultType value) {
    if (InputProperties* row = inputRow(input)) {
        row->setFaultType(std::string(toText(value)));
    }
}

void frmMainConfig::setOutputType(int input, OutputType value) {
    if (InputProperties* row = inputRow(input)) {
        row->setOutputType(std::string(toText(value)));
    }
}

void frmMainConfig::setOutputBoth(int input, OutputBoth value) {
    if (InputProperties* row = inputRow(input)) {
        row->setOutputBoth(std::string(toText(value)));
    }
}

void frmMainConfig::setFaultIndicator(int input, FaultIndicator value) {
    if (InputProperties* row = inputRow(input)) {
        row->setFaultIndicator(std::string(toText(value)));
    }
}

void frmMainConfig::setAutoAckEnabled(bool enabled) {
    m_autoAck->setChecked(enabled);  // the handler runs when the state changes
}

void frmMainConfig::runAutoAckHandler() {
    onAutoAckClick();
}

void frmMainConfig::setAutoAckTime(int index) {
    m_autoAckTime->setCurrentIndex(isListIndex(index, AutoAckTimeList::kCount) ? index : -1);
}

void frmMainConfig::setFlashingRate(int milliseconds) {
    for (std::size_t i = 0; i < kFlashingRates.size(); ++i) {
        if (kFlashingRates[i] == milliseconds) {
            m_flashingRate[i]->setChecked(true);
        }
    }
}

void frmMainConfig::setPointCount(int count) {
    for (std::size_t i = 0; i < kPointCounts.size(); ++i) {
        if (kPointCounts[i] == count) {
            m_pointCount[i]->setChecked(true);  // the availability of the tabs follows
        }
    }
}

void frmMainConfig::setDelay(int input, int index) {
    if (QComboBox* list = delayList(input)) {
        list->setCurrentIndex(isListIndex(index, InputDelayList::kCount) ? index : -1);
    }
}

void frmMainConfig::setRingbackEnabled(bool enabled) {
    m_ringback->setChecked(enabled);
}

void frmMainConfig::runRingbackHandler() {
    onRingbackClick();
}

void frmMainConfig::setRingbackTime(int index) {
    m_ringbackTime->setCurrentIndex(isListIndex(index, RingbackTimeList::kCount) ? index : -1);
}

}  // namespace ornak
