// The Communication Setup dialog: fixed line settings, the choice of the serial port and the
// list of the serial ports this computer has.

#include "ui/setup/frm_setup.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "settings/port_setting.h"
#include "ui/setup/port_list_view.h"
#include "ui/setup/port_scanner.h"

namespace ornak {

namespace {

constexpr int kListedPorts = 20;
// The port list carries this entry at its top, on every load; it means the same as "Com2".
constexpr const char* kTopPortEntry = "COM2";
constexpr const char* kPortPrefix = "Com";
// The combo text is "Com" and the port number text: the number starts at the fourth character.
constexpr int kPortTextStart = 3;
constexpr const char* kLabelFontFamily = "DokChampa";
constexpr qreal kLabelFontPointSize = 9.75;

QPointer<frmSetup>& openDialog() {
    static QPointer<frmSetup> dialog;
    return dialog;
}

// A Windows port exists when the system lists it; elsewhere when its device file does (a mapped
// device need not be a port the system lists, such as a pseudo-terminal).
bool deviceExists(const QString& device, PortNaming naming, const std::vector<ListedPort>& listed) {
    if (naming != PortNaming::Windows) {
        return QFileInfo::exists(device);
    }
    return std::any_of(listed.begin(), listed.end(), [&](const ListedPort& port) {
        return QString::fromStdString(port.info.portName).compare(device, Qt::CaseInsensitive) == 0;
    });
}

// What a dialog given no list source lists: nothing.
struct NoPorts : PortEnumerator, DeviceLinkSource {
    std::vector<PortInfo> ports() const override { return {}; }
    std::vector<DeviceLink> links() const override { return {}; }
};

PortSources completed(PortSources sources) {
    static const NoPorts none;
    if (!sources.ports) {
        sources.ports = &none;
    }
    if (!sources.links) {
        sources.links = &none;
    }
    return sources;
}

// The labels' font where the system has it, else the system's own dialog font.
std::optional<QFont> labelFont() {
    if (!QFontDatabase::families().contains(kLabelFontFamily)) {
        return std::nullopt;
    }
    QFont font(kLabelFontFamily);
    font.setPointSizeF(kLabelFontPointSize);
    return font;
}

}  // namespace

QString describePort(const QString& portText, const SettingsStore& store, PortNaming naming,
                     const std::vector<ListedPort>& listed) {
    const std::optional<std::int16_t> number = PortNumberFromText(portText.toStdString());
    const std::optional<std::string> device =
        number ? PortDeviceName(*number, store, naming) : std::nullopt;
    if (!device) {
        return QStringLiteral("Not a port number");
    }
    const QString name = QString::fromStdString(*device);
    return QStringLiteral("Port %1 is %2 (%3)")
        .arg(*number)
        .arg(name, deviceExists(name, naming, listed) ? QStringLiteral("present")
                                                      : QStringLiteral("not present"));
}

frmSetup::frmSetup(const SettingsStore& store, const PortSources& sources, QWidget* parent)
    : QDialog(parent),
      m_store(store),
      m_sources(completed(sources)),
      m_scanner(
          std::make_unique<PortScanner>(*m_sources.ports, *m_sources.links, m_sources.naming)) {
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Setup"));
    // A title and a close button only: no minimise, maximise or help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    buildLayout();
    connectControls();
    load();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_scanner.get(), &PortScanner::scanned, this, &frmSetup::onPortsScanned);
    if (m_sources.changes) {
        // Mapped devices come and go in folders of their own, such as a simulator's link.
        m_following = m_sources.changes->follow(mappedDeviceFolders(m_store, kListedPorts), [this] {
            if (isVisible()) {
                m_scanner->requestScan();
            } else {
                m_missedChange = true;
            }
        });
    }
}

frmSetup::~frmSetup() {
    if (m_sources.changes) {
        m_sources.changes->stop(m_following);
    }
}

void frmSetup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shown again after a change came while hidden.
    if (m_missedChange) {
        m_missedChange = false;
        m_scanner->requestScan();
    }
}

QGroupBox* frmSetup::buildLineGroup() {
    auto* group = new QGroupBox(QStringLiteral("Communication Setup"), this);
    group->setObjectName(QStringLiteral("Frame1"));
    auto* rows = new QGridLayout(group);
    const std::optional<QFont> font = labelFont();

    auto addRow = [&](int row, const char* text, QWidget* field) {
        auto* label = new QLabel(QString::fromLatin1(text), group);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (font) {
            label->setFont(*font);
        }
        rows->addWidget(label, row, 0);
        rows->addWidget(field, row, 1);
    };
    auto fixedCombo = [&](const char* name, const char* text) {
        auto* combo = new QComboBox(group);
        combo->setObjectName(QString::fromLatin1(name));
        combo->addItem(QString::fromLatin1(text));
        combo->setEnabled(false);
        return combo;
    };
    auto fixedText = [&](const char* name, const char* text) {
        auto* box = new QLineEdit(QString::fromLatin1(text), group);
        box->setObjectName(QString::fromLatin1(name));
        box->setEnabled(false);
        return box;
    };

    addRow(0, "Baud Rate :", fixedCombo("Combo1", "9600"));
    addRow(1, "Data Bits :", fixedText("Text1", "8"));
    addRow(2, "Parity :", fixedCombo("Combo2", "None"));
    addRow(3, "Stop Bits :", fixedText("Text2", "1"));

    m_port = new QComboBox(group);
    m_port->setObjectName(QStringLiteral("Combo3"));
    m_port->setEditable(true);
    // Enter in the field must not grow the list: the list is fixed, the text is free.
    m_port->setInsertPolicy(QComboBox::NoInsert);
    for (int n = 1; n <= kListedPorts; ++n) {
        m_port->addItem(QString::fromLatin1(kPortPrefix) + QString::number(n));
    }
    addRow(4, "Comm Port :", m_port);

    m_device = new QLabel(group);
    m_device->setObjectName(QStringLiteral("lblDevice"));
    m_device->setWordWrap(true);
    rows->addWidget(m_device, 5, 0, 1, 2);
    return group;
}

void frmSetup::buildLayout() {
    QGroupBox* group = buildLineGroup();

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Command2"));
    // Neither button answers Enter: OK is a click of its own.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addStretch();
    buttons->addWidget(m_cancel);

    // The ports this computer has, under the frame and above the buttons.
    auto* listHeading = new QLabel(QStringLiteral("&Serial ports on this computer:"), this);
    listHeading->setObjectName(QStringLiteral("lblPorts"));
    m_list = new PortListView(m_sources.naming, this);
    listHeading->setBuddy(m_list);
    m_choice = new QLabel(this);
    m_choice->setObjectName(QStringLiteral("lblPortChoice"));
    m_choice->setWordWrap(true);

    auto* page = new QVBoxLayout(this);
    page->addWidget(group);
    page->addWidget(listHeading);
    page->addWidget(m_list);
    page->addWidget(m_choice);
    page->addLayout(buttons);
    setTabOrder(m_port, m_list);
    setTabOrder(m_list, m_ok);
    setTabOrder(m_ok, m_cancel);
}

void frmSetup::connectControls() {
    connect(m_ok, &QPushButton::clicked, this, &frmSetup::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &frmSetup::reject);
    // Typing and picking from the list both change the edit text of the editable field.
    connect(m_port, &QComboBox::editTextChanged, this, &frmSetup::updateDeviceLabel);
    connect(m_port, &QComboBox::editTextChanged, this, &frmSetup::updateChoiceLabel);
    connect(m_list, &PortListView::choiceChanged, this, &frmSetup::onListChoice);
}

void frmSetup::load() {
    m_port->insertItem(0, QString::fromLatin1(kTopPortEntry));
    // Listed before the port text is shown, so that the device line knows what is present.
    showPorts(m_scanner->scanNow());
    m_port->setEditText(QString::fromLatin1(kPortPrefix) +
                        QString::fromStdString(storedCommPort(m_store)));
    updateDeviceLabel();
    updateChoiceLabel();
}

void frmSetup::showPorts(std::vector<ListedPort> ports) {
    if (m_sources.naming == PortNaming::Posix) {
        addMappedDevices(ports, m_store, kListedPorts, [](const std::string& path) {
            return QFileInfo::exists(QString::fromStdString(path));
        });
    }
    m_list->setPorts(ports, m_store, kListedPorts);
}

void frmSetup::onPortsScanned() {
    showPorts(m_scanner->latest());
    // An adapter plugged in or pulled may be the device of the chosen number.
    updateDeviceLabel();
    updateChoiceLabel();
}

void frmSetup::onListChoice() {
    const std::optional<ListedPort> port = m_list->chosen();
    if (port) {
        if (const std::optional<std::string> text = portFieldTextFor(*port, m_sources.naming)) {
            m_port->setEditText(QString::fromStdString(*text));
        }
    }
    updateChoiceLabel();
}

SetupChoice frmSetup::choice() const {
    const std::optional<ListedPort> port = m_list->chosen();
    return makeSetupChoice(portText().toStdString(), port ? &*port : nullptr, m_sources.naming);
}

QString frmSetup::choiceText() const {
    return m_choice->text();
}

void frmSetup::updateChoiceLabel() {
    QString text;
    const SetupChoice now = choice();
    if (m_list->ports().empty()) {
        text = QStringLiteral(
            "No serial ports found. An adapter shows here within two seconds of plugging it in.");
    } else if (m_sources.naming == PortNaming::Windows) {
        text = QStringLiteral("Choose a port in the list to use its number.");
    } else if (!now.device) {
        text = QStringLiteral("Choose a port in the list and press OK to make it the port above.");
    } else if (const std::optional<std::int16_t> number = assignedNumber(now)) {
        text = QStringLiteral("OK makes %1 port %2.")
                   .arg(QString::fromStdString(*now.device))
                   .arg(*number);
    } else {
        text = QStringLiteral("Type a port number from 1 up to give it %1.")
                   .arg(QString::fromStdString(*now.device));
    }
    m_choice->setText(text);
}

QString frmSetup::portText() const {
    return m_port->currentText().mid(kPortTextStart);
}

QString frmSetup::deviceText() const {
    return m_device->text();
}

void frmSetup::updateDeviceLabel() {
    const QString text = describePort(portText(), m_store, m_sources.naming, m_list->ports());
    m_device->setText(text);
    m_device->setToolTip(text);
}

void frmSetup::onOk() {
    hide();
    emit portChosen(portText());
    accept();
}

frmSetup* frmSetup::showSingle(const SettingsStore& store, QWidget* owner, ChosenHandler onChosen,
                               const PortSources& sources) {
    QPointer<frmSetup>& dialog = openDialog();
    // A dialog that was closed is only waiting to be deleted: it no longer counts as open.
    if (dialog && dialog->isVisible()) {
        dialog->raise();
        dialog->activateWindow();
        return dialog;
    }
    dialog = new frmSetup(store, sources, owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (onChosen) {
        frmSetup* shown = dialog;
        connect(
            dialog, &frmSetup::portChosen, dialog,
            [shown, handler = std::move(onChosen)](const QString&) { handler(shown->choice()); });
    }
    dialog->show();
    return dialog;
}

frmSetup* frmSetup::openInstance() {
    frmSetup* dialog = openDialog();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

}  // namespace ornak
