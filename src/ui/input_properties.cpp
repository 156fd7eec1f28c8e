#include "ui/input_properties.h"

#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <string>

#include "ui/twips.h"

namespace ornak {

namespace {

constexpr const char* kLabelFamily = "Segoe UI";
constexpr qreal kLabelPointSize = 9.75;

// "Segoe UI" where it is installed, the system's interface font otherwise; bold either way.
// The font database is asked once: a family that is not installed costs a full fontconfig
// search on every question, and the window builds 64 rows.
QFont labelFont() {
    static const bool installed = QFontDatabase::hasFamily(kLabelFamily);
    QFont font =
        installed ? QFont(kLabelFamily) : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(kLabelPointSize);
    font.setBold(true);
    return font;
}

// The row's frames have no caption: an etched box, which is also far cheaper to paint than a
// group box's styled frame (the window shows 16 rows of four at once).
QFrame* makeFrame(QWidget* row, const char* name, int left, int width) {
    constexpr int kFrameHeight = 975;
    auto* frame = new QFrame(row);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setObjectName(name);
    placeInTwips(frame, left, 0, width, kFrameHeight);
    // Frames of a row overlap; each covers the one before it, as frames drawn in order do.
    frame->setAutoFillBackground(true);
    return frame;
}

constexpr int kUpperTop = 240;
constexpr int kLowerTop = 600;
constexpr int kControlHeight = 255;

}  // namespace

InputProperties::InputProperties(QWidget* parent) : QWidget(parent) {
    buildControls();
    create();
}

QSize InputProperties::sizeHint() const {
    return {twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips)};
}

InputProperties::OptionButton* InputProperties::makeOption(QFrame* frame, const char* name,
                                                           const QString& text, int left, int top,
                                                           int width) {
    auto* option = new OptionButton(text, frame);
    option->setObjectName(name);
    // The pairs are kept exclusive here, so that code can also leave both options deselected
    // between two steps of a setter.
    option->setAutoExclusive(false);
    option->setAutoFillBackground(true);
    option->setBackgroundRole(QPalette::Window);
    placeInTwips(option, left, top, width, kControlHeight);
    return option;
}

InputProperties::TickBox* InputProperties::makeTickBox(QFrame* frame, const char* name,
                                                       const QString& text, int left, int top,
                                                       int width) {
    auto* box = new TickBox(text, frame);
    box->setObjectName(name);
    placeInTwips(box, left, top, width, kControlHeight);
    return box;
}

void InputProperties::buildControls() {
    resize(sizeHint());

    QFrame* mode = makeFrame(this, "Frame7", 120, 1335);
    m_label = new QLabel(QStringLiteral("INPUT 1"), mode);
    m_label->setObjectName("lblInput");
    m_label->setFont(labelFont());
    placeInTwips(m_label, 120, kUpperTop, 1095, kControlHeight);
    m_indicator =
        makeTickBox(mode, "ChkIndicator", QStringLiteral("Indicator"), 120, kLowerTop, 975);

    QFrame* contact = makeFrame(this, "Frame6", 1320, 1335);
    m_contact = {makeOption(contact, "OptNo", QStringLiteral("NO"), 240, kUpperTop, 855),
                 makeOption(contact, "OptNc", QStringLiteral("NC"), 240, kLowerTop, 975),
                 &m_inputType, QStringLiteral("NO"), QStringLiteral("NC")};

    QFrame* reset = makeFrame(this, "Frame3", 2520, 1335);
    m_reset = {makeOption(reset, "OptManual", QStringLiteral("Manual"), 240, kUpperTop, 855),
               makeOption(reset, "OptAuto", QStringLiteral("Auto"), 240, kLowerTop, 975),
               &m_faultType, QStringLiteral("MANUAL"), QStringLiteral("AUTO")};

    QFrame* sounder = makeFrame(this, "Frame4", 3840, 1815);
    m_sounder = {makeOption(sounder, "OptBuzzer", QStringLiteral("Buzzer"), 120, kUpperTop, 855),
                 makeOption(sounder, "OptBell", QStringLiteral("Bell"), 120, kLowerTop, 735),
                 &m_outputType, QStringLiteral("BUZZER"), QStringLiteral("BELL")};
    m_both = makeTickBox(sounder, "ChkBoth", QStringLiteral("Both"), 960, 480, 735);

    // The controls as a new row shows them before its creation steps run: the upper option of
    // each pair selected and highlighted, both boxes unticked, everything enabled.
    for (OptionPair* pair : {&m_contact, &m_reset, &m_sounder}) {
        pair->upper->setChecked(true);
        showHighlighted(pair->upper, true);
        showHighlighted(pair->lower, false);
        pair->upper->setOnUserActivation([this, pair] { selectOption(*pair, true); });
        pair->lower->setOnUserActivation([this, pair] { selectOption(*pair, false); });
    }
    for (TickBox* box : {m_indicator, m_both}) {
        box->setOnUserActivation([this, box] { setTicked(box, !box->isChecked()); });
    }
}

void InputProperties::create() {
    setTicked(m_indicator, false);
    setTicked(m_both, false);
    selectOption(m_contact, true);
    selectOption(m_reset, true);
    selectOption(m_sounder, true);
    setInputType(std::string("NO"));
    setFaultType(std::string("MANUAL"));
    setOutputType(std::string("BUZZER"));
    setOutputBoth(std::string("SINGLE"));
    // Stored directly: the "Indicator" box is not touched at creation.
    m_faultIndicator = QStringLiteral("FAULT");
}

QString InputProperties::caption() const {
    return m_label->text();
}

void InputProperties::setCaption(const QVariant& value) {
    m_label->setText(value.toString());
}

void InputProperties::setInputType(const InputValue& value) {
    if (const auto text = ParseInputValue(InputField::InputType, value)) {
        setPairValue(m_contact, *text);
    }
}

void InputProperties::setFaultType(const InputValue& value) {
    if (const auto text = ParseInputValue(InputField::FaultType, value)) {
        setPairValue(m_reset, *text);
    }
}

void InputProperties::setOutputType(const InputValue& value) {
    if (const auto text = ParseInputValue(InputField::OutputType, value)) {
        setPairValue(m_sounder, *text);
    }
}

void InputProperties::setPairValue(OptionPair& pair, std::string_view text) {
    const QString value = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    // No enabled state and neither box is consulted: a disabled option is selected all the same.
    if (value == pair.upperText) {
        selectOption(pair, true);
        deselectOption(pair.lower);
    } else {
        deselectOption(pair.upper);
        selectOption(pair, false);
    }
    *pair.stored = value;
}

void InputProperties::setOutputBoth(const InputValue& value) {
    const auto text = ParseInputValue(InputField::OutputBoth, value);
    if (!text) {
        return;
    }
    // The enabled state of "Both" is left alone, and "Indicator" is not looked at.
    if (*text == "BOTH") {
        setTicked(m_both, true);
        m_outputBoth = QStringLiteral("BOTH");
        enableSounder(false);
    } else {
        setTicked(m_both, false);
        enableSounder(true);
        m_outputBoth = QStringLiteral("SINGLE");
    }
}

void InputProperties::setFaultIndicator(const InputValue& value) {
    const auto text = ParseInputValue(InputField::FaultIndicator, value);
    if (!text) {
        return;
    }
    // Setting the mode the row is already in keeps its choices; switching it resets them
    // through the box's reaction.
    if (*text == "INDICATOR") {
        setTicked(m_indicator, true);
        enableResetMode(false);
        m_both->setEnabled(false);
        enableSounder(false);
        m_faultIndicator = QStringLiteral("INDICATOR");
    } else {
        setTicked(m_indicator, false);
        enableResetMode(true);
        m_both->setEnabled(true);
        if (!m_both->isChecked()) {
            enableSounder(true);
        }
        m_faultIndicator = QStringLiteral("FAULT");
    }
}

void InputProperties::selectOption(OptionPair& pair, bool upper) {
    OptionButton* chosen = upper ? pair.upper : pair.lower;
    OptionButton* partner = upper ? pair.lower : pair.upper;
    if (chosen->isChecked()) {
        return;
    }
    partner->setChecked(false);
    chosen->setChecked(true);
    optionReaction(pair, upper);
}

void InputProperties::deselectOption(OptionButton* option) {
    option->setChecked(false);
}

void InputProperties::optionReaction(OptionPair& pair, bool upper) {
    *pair.stored = upper ? pair.upperText : pair.lowerText;
    showHighlighted(upper ? pair.upper : pair.lower, true);
    showHighlighted(upper ? pair.lower : pair.upper, false);
}

void InputProperties::showHighlighted(OptionButton* option, bool highlighted) {
    // A palette of its own costs a copy, its resolution against the row's and a repaint; an
    // option that already shows the wanted background keeps the one it has (a new option
    // shows the button face where the window background is the same colour).
    const QPalette& current = option->palette();
    const QColor wanted = highlighted ? QColor(kHighlight) : current.color(QPalette::Button);
    if (current.color(QPalette::Window) == wanted) {
        return;
    }
    QPalette palette = current;
    palette.setColor(QPalette::Window, wanted);
    option->setPalette(palette);
}

void InputProperties::setTicked(TickBox* box, bool ticked) {
    if (box->isChecked() == ticked) {
        return;
    }
    box->setChecked(ticked);
    if (box == m_both) {
        bothReaction();
    } else {
        indicatorReaction();
    }
}

void InputProperties::bothReaction() {
    if (m_both->isChecked()) {
        m_outputBoth = QStringLiteral("BOTH");
        enableSounder(false);
    } else {
        m_outputBoth = QStringLiteral("SINGLE");
        enableSounder(true);
    }
    // Ticking or unticking "Both" always leaves the buzzer selected.
    selectOption(m_sounder, true);
}

void InputProperties::indicatorReaction() {
    const bool alarmMode = !m_indicator->isChecked();
    m_faultIndicator = alarmMode ? QStringLiteral("FAULT") : QStringLiteral("INDICATOR");
    m_faultType = QStringLiteral("MANUAL");
    enableResetMode(alarmMode);
    selectOption(m_reset, true);
    m_outputBoth = QStringLiteral("SINGLE");
    m_both->setEnabled(alarmMode);
    // Unticking "Both" enables the sounder pair; the next steps disable it again in
    // indicator mode.
    setTicked(m_both, false);
    m_outputType = QStringLiteral("BUZZER");
    enableSounder(alarmMode);
    selectOption(m_sounder, true);
}

void InputProperties::enableSounder(bool enabled) {
    m_sounder.upper->setEnabled(enabled);
    m_sounder.lower->setEnabled(enabled);
}

void InputProperties::enableResetMode(bool enabled) {
    m_reset.upper->setEnabled(enabled);
    m_reset.lower->setEnabled(enabled);
}

}  // namespace ornak
