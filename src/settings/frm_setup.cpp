// The Communication Setup dialog: fixed line settings and the choice of the serial port.

#include "settings/frm_setup.h"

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
#include <optional>

#include "settings/port_setting.h"

#ifdef _WIN32
#include <QSerialPortInfo>
#endif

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

bool deviceExists(const QString& device) {
#ifdef _WIN32
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (info.portName().compare(device, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
#else
    return QFileInfo::exists(device);
#endif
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

QString describePort(const QString& portText, const SettingsStore& store) {
    const std::optional<std::int16_t> number = PortNumberFromText(portText.toStdString());
    const std::optional<std::string> device =
        number ? PortDeviceName(*number, store) : std::nullopt;
    if (!device) {
        return QStringLiteral("Not a port number");
    }
    const QString name = QString::fromStdString(*device);
    return QStringLiteral("Port %1 is %2 (%3)")
        .arg(*number)
        .arg(name, deviceExists(name) ? QStringLiteral("present") : QStringLiteral("not present"));
}

frmSetup::frmSetup(const SettingsStore& store, QWidget* parent) : QDialog(parent), m_store(store) {
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Setup"));
    // A title and a close button only: no minimise, maximise or help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    buildLayout();
    load();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void frmSetup::buildLayout() {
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

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    // Neither button answers Enter: OK is a click of its own.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(cancel);

    auto* page = new QVBoxLayout(this);
    page->addWidget(group);
    page->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &frmSetup::onOk);
    connect(cancel, &QPushButton::clicked, this, &frmSetup::reject);
    // Typing and picking from the list both change the edit text of the editable field.
    connect(m_port, &QComboBox::editTextChanged, this, &frmSetup::updateDeviceLabel);
}

void frmSetup::load() {
    m_port->insertItem(0, QString::fromLatin1(kTopPortEntry));
    m_port->setEditText(QString::fromLatin1(kPortPrefix) +
                        QString::fromStdString(storedCommPort(m_store)));
    updateDeviceLabel();
}

QString frmSetup::portText() const {
    return m_port->currentText().mid(kPortTextStart);
}

QString frmSetup::deviceText() const {
    return m_device->text();
}

void frmSetup::updateDeviceLabel() {
    const QString text = describePort(portText(), m_store);
    m_device->setText(text);
    m_device->setToolTip(text);
}

void frmSetup::onOk() {
    hide();
    emit portChosen(portText());
    accept();
}

frmSetup* frmSetup::showSingle(const SettingsStore& store, QWidget* owner, ChosenHandler onChosen) {
    QPointer<frmSetup>& dialog = openDialog();
    // A dialog that was closed is only waiting to be deleted: it no longer counts as open.
    if (dialog && dialog->isVisible()) {
        dialog->raise();
        dialog->activateWindow();
        return dialog;
    }
    dialog = new frmSetup(store, owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (onChosen) {
        connect(
            dialog, &frmSetup::portChosen, dialog,
            [handler = std::move(onChosen)](const QString& text) { handler(text.toStdString()); });
    }
    dialog->show();
    return dialog;
}

frmSetup* frmSetup::openInstance() {
    frmSetup* dialog = openDialog();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

}  // namespace ornak
