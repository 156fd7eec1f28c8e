// The main window: the menus, the link, Timer1 and the wiring of the controls to the link and to
// their reactions; the start-up sequence, the size limit and the fitting into the screen.

#include "ui/main_window/frm_main_config.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdint>

#include "settings/port_setting.h"
#include "ui/commissioning/commissioning_commands.h"
#include "ui/main_window/control_reactions.h"
#include "ui/files/document_session.h"
#include "ui/widgets/drop_down_list.h"
#include "ui/files/editor_undo.h"
#include "ui/files/file_commands.h"
#include "ui/commissioning/inputs_csv_commands.h"
#include "ui/line_monitor/line_monitor.h"
#include "ui/main_window/link_pauses.h"
#include "ui/main_window/message_box.h"
#include "ui/widgets/paged_tab_widget.h"
#include "ui/main_window/port_setup_command.h"
#include "ui/files/recovery_keeper.h"
#include "ui/setup/frm_setup.h"
#include "ui/main_window/twips.h"
#include "ui/main_window/window_caption.h"
#include "ui/main_window/window_geometry.h"

namespace ornak {

namespace {

constexpr int kWindowTopOffsetTwips = 50;

// A menu or menu item under its object name.
template <typename Item>
Item* named(Item* item, const char* name) {
    item->setObjectName(QLatin1String(name));
    return item;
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
    m_clock.start();
    m_pauses = new LinkPauses(
        {[this] { m_link.onTick(); }, [this] { m_link.onBytesArrived(); },
         [this] { return m_port.inputWaiting(); }, [this](bool held) { m_port.holdInput(held); }},
        this);
    // The wait for the last bytes to leave the port is a pause of the link's too.
    m_port.setDrainWait([this](int milliseconds) { m_pauses->pause(milliseconds); });
    // The traffic is watched from the start: the monitor keeps it, the log prints it when on.
    m_lineMonitor = new LineMonitor(this);
    m_portSetup = new PortSetupCommand(this, m_store, m_port, [this] {
        showMessage("The port setting could not be saved.", MessageIcon::Error,
                    "The settings file cannot be written; the port number is kept for this "
                    "session only.");
    });
    m_link.addObserver(m_lineMonitor->observer());
    m_link.addObserver(m_linkLog);
    // Opening a file for "Take These Values" puts it into the window as "Open" does.
    m_commissioning = new CommissioningCommands(
        this, m_config, m_link, m_store,
        [this](const Document& d) { m_config.restore(d, "Take These Values"); });
    m_inputsCsv = new InputsCsvCommands(this, m_config);

    buildContent();
    m_history = new EditorUndo(m_model, this);
    m_session = new DocumentSession(*this, m_config, *m_history, m_store, this);
    m_recovery = new RecoveryKeeper(*this, *m_session, *m_history, this);
    m_fileCommands = new FileCommands(*m_session, *m_history, this);
    // The report names the file the window shows.
    m_commissioning->setCurrentFile([this] { return m_session->filePath(); });
    buildMenus();
    load();
    connectControls();
    m_history->reset();  // the history starts at the state the start-up gives
    m_timer->start();
    // Every new control has posted itself a request to be polished, which would polish the
    // rows on the six hidden pages at the next pass of the event loop. The requests are
    // dropped: a control is polished all the same before it is first shown (the pages were
    // polished while still empty, so the window's own polish stops at them). Requests of
    // controls outside the window go too; they are polished on their first show as well.
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
}

frmMainConfig::~frmMainConfig() {
    m_port.setDrainWait({});
    // The file side listens to the editor model, a member that is gone before QObject deletes
    // the children: they go first, the last made first, while the model is still there.
    delete m_fileCommands;
    delete m_recovery;
    delete m_session;
    delete m_history;
}

void frmMainConfig::buildContent() {
    auto* area = new QScrollArea(this);
    area->setObjectName("contentArea");
    area->setFrameShape(QFrame::NoFrame);
    // On a screen lower than the window's design the content scrolls instead of being cut off.
    auto* content = new QWidget;
    content->setObjectName("content");
    content->setFixedSize(contentSize());
    // Into the window before the controls are made, so they take the window's font as they are
    // created; a finished tree moved in later would be told of a new font, widget by widget.
    area->setWidget(content);
    setCentralWidget(area);
    m_controls = buildMainWindowContent(content);
    resize(designClientSize());
}

void frmMainConfig::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = named(bar->addMenu(QStringLiteral("File")), "mnuFile");
    m_fileCommands->addFileItems(file);
    m_exit = named(file->addAction(QStringLiteral("Exit")), "mnuExit");
    m_fileCommands->addEditItems(named(bar->addMenu(QStringLiteral("Edit")), "mnuEdit"));
    // A command on the menu bar itself, with no items.
    m_comSetting = named(bar->addAction(QStringLiteral("Communication Setting")), "mnuComSetting");
    m_lineMonitorAction = named(bar->addAction(QStringLiteral("Line Monitor")), "mnuLineMonitor");
    QMenu* transfer = named(bar->addMenu(QStringLiteral("Read/WriteConfig")), "mnuDownloadUpload");
    m_download = named(transfer->addAction(QStringLiteral("WriteConfig.")), "mnuDownload");
    m_upload = named(transfer->addAction(QStringLiteral("ReadConfig.")), "mnuUpload");

    // The commissioning items stand after the other file items, just before "Exit".
    const auto fileItem = [file, this](const char* text, const char* name) {
        auto* action = named(new QAction(QString::fromLatin1(text), file), name);
        file->insertAction(m_exit, action);
        return action;
    };
    m_compareFile = fileItem("Compare With File...", "mnuCompareWithFile");
    m_exportReport = fileItem("Export Report...", "mnuExportReport");
    m_print = fileItem("Print...", "mnuPrint");
    m_exportCsv = fileItem("Export Inputs (CSV)...", "mnuExportInputs");
    m_importCsv = fileItem("Import Inputs (CSV)...", "mnuImportInputs");
    file->insertSeparator(m_exit);

    transfer->addSeparator();
    m_verifyAfterWrite =
        named(transfer->addAction(QStringLiteral("Verify After Write")), "mnuVerifyAfterWrite");
    m_verifyAfterWrite->setCheckable(true);
    m_verifyAfterWrite->setChecked(verifyAfterWrite(m_store));
    m_comparePanel =
        named(transfer->addAction(QStringLiteral("Compare With Panel")), "mnuCompareWithPanel");
}

void frmMainConfig::connectControls() {
    const MainWindowControls& c = m_controls;
    // Every control of the configuration hands its user action to the editor model, whatever
    // made it (a click, a key, an assistive technology's action, code); the model's changes
    // come back to the controls that show them.
    m_config.bind();
    for (QScrollBar* bar : c.bars) {
        connect(bar, &QScrollBar::valueChanged, this, [this] { placeRowsByBars(m_controls); });
    }

    // A command asked for during a pause of the link runs after it.
    connect(c.changeAddress, &QPushButton::clicked, this,
            [this] { m_pauses->afterPause([this] { m_link.ChangeAddress(); }); });
    connect(m_download, &QAction::triggered, this, [this] {
        m_pauses->afterPause([this] {
            m_link.WriteConfig(m_verifyAfterWrite->isChecked() ? WriteCheck::ReadBack
                                                               : WriteCheck::None);
        });
    });
    connect(m_upload, &QAction::triggered, this,
            [this] { m_pauses->afterPause([this] { m_link.ReadConfig(); }); });
    connect(m_comSetting, &QAction::triggered, this, &frmMainConfig::showSetupDialog);
    connect(m_lineMonitorAction, &QAction::triggered, m_lineMonitor, &LineMonitor::showWindow);
    connect(m_exit, &QAction::triggered, this, &QWidget::close);
    m_fileCommands->connectActions();

    CommissioningCommands* commissioning = m_commissioning;
    connect(m_compareFile, &QAction::triggered, commissioning,
            qOverload<>(&CommissioningCommands::compareWithFile));
    connect(m_comparePanel, &QAction::triggered, commissioning, [this, commissioning] {
        m_pauses->afterPause([commissioning] { commissioning->compareWithPanel(); });
    });
    connect(m_exportReport, &QAction::triggered, commissioning,
            &CommissioningCommands::exportReport);
    connect(m_print, &QAction::triggered, commissioning, &CommissioningCommands::print);
    connect(m_exportCsv, &QAction::triggered, m_inputsCsv, &InputsCsvCommands::exportInputs);
    connect(m_importCsv, &QAction::triggered, m_inputsCsv, &InputsCsvCommands::importInputs);
    connect(m_verifyAfterWrite, &QAction::toggled, this, [this](bool on) {
        if (!setVerifyAfterWrite(m_store, on)) {
            showMessage("The setting could not be saved.", MessageIcon::Error,
                        "The settings file cannot be written; \"Verify After Write\" is kept for "
                        "this session only.");
        }
    });

    // Queued: a receive event that opens a box must not hold back the next notification.
    connect(
        &m_port, &NotifyingSerialPort::bytesArrived, this, [this] { m_pauses->arrival(); },
        Qt::QueuedConnection);
    // Queued: Qt holds a timer's next timeout back while its slot runs a nested event loop, and
    // a failure box is one; the next ticks must still reach the link.
    connect(
        m_timer, &QTimer::timeout, this, [this] { m_pauses->tick(); }, Qt::QueuedConnection);
}

void frmMainConfig::load() {
    const MainWindowControls& c = m_controls;
    captionRows(c);
    m_config.showAll();      // point count 16 makes tabs 1 to 6 unavailable; 250 ms flashing
    applyPointCount(c, 16);  // the tab rule applied once more: the load's own step, no change
    setWindowTitle(QString::fromLatin1(kWindowCaption));
    c.autoAckTime->setEnabled(false);
    fillDelayLists(c);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        const int left =
            area.left() + std::max(0, (area.width() - twipsToPixels(kMaxOuterWidthTwips)) / 2);
        move(left, area.top() + twipsToPixels(kWindowTopOffsetTwips));
    }
    fillTimeLists(c);
    c.autoAckTime->setEnabled(false);
    c.autoAckTime->setCurrentIndex(0);
    c.ringbackTime->setEnabled(false);
    c.ringbackTime->setCurrentIndex(0);
    // The link starts idle with no tick counted.
}

void frmMainConfig::startUp(const QString& file) {
    m_recovery->offerOrphan();
    if (!file.isEmpty()) {
        m_session->open(file);
    }
}

void frmMainConfig::showSetupDialog() {
    m_portSetup->show();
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
    if (m_fittedFrame && *m_fittedFrame != frameGeometry().size() - geometry().size()) {
        fitToScreen();
    }
}

void frmMainConfig::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    placeTabContents(m_controls);
    QTimer::singleShot(0, this, &frmMainConfig::settleOnScreen);
}

void frmMainConfig::closeEvent(QCloseEvent* event) {
    if (m_pauses->pausing()) {
        // Closing now could take the link away in the middle of its command: the close is
        // asked again once the pause is over, as a blocked window would take it then.
        event->ignore();
        m_pauses->afterPause([this] { close(); });
        return;
    }
    if (!m_session->maybeSave()) {
        event->ignore();  // cancelled, or the save failed: the work stays open
        return;
    }
    m_recovery->discard();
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
    const QSize maxOuter(twipsToPixels(kMaxOuterWidthTwips), twipsToPixels(kMaxOuterHeightTwips));
    const QSize limited = limitedWindowSize(size(), frame, maxOuter);
    if (limited != size()) {
        resize(limited);
    }
}

void frmMainConfig::settleOnScreen() {
    applySizeLimit();
    if (!m_fittedFrame) {
        fitToScreen();
    }
}

void frmMainConfig::fitToScreen() {
    const QScreen* screen = this->screen();
    if (!screen) {
        return;
    }
    const QSize frameSize = frameGeometry().size() - geometry().size();
    m_fittedFrame = frameSize;
    // The size the limit leaves, which a resize still under way may not show yet.
    const QRect outer(frameGeometry().topLeft(), size() + frameSize);
    const QRect fitted = fittedFrame(outer, screen->availableGeometry());
    if (fitted == outer) {
        return;
    }
    resize(fitted.size() - frameSize);
    move(fitted.topLeft());
}

void frmMainConfig::setFileChooser(const FileChooser& chooser) {
    m_commissioning->setFileChooser(chooser);
    m_inputsCsv->setFileChooser(chooser);
}

}  // namespace ornak
