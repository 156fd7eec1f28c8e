#include "ui/main_window/input_properties.h"

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <string_view>
#include <utility>

#include "ui/widgets/pair_option_button.h"
#include "ui/main_window/twips.h"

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

QString textOf(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::size_t indexOf(RowControl which) {
    return static_cast<std::size_t>(which);
}

void showHighlighted(QAbstractButton* option, bool highlighted) {
    // A palette of its own costs a copy, its resolution against the row's and a repaint; an
    // option that already shows the wanted background keeps the one it has (a new option
    // shows the button face where the window background is the same colour).
    const QPalette& current = option->palette();
    const QColor wanted =
        highlighted ? QColor(InputProperties::kHighlight) : current.color(QPalette::Button);
    if (current.color(QPalette::Window) == wanted) {
        return;
    }
    QPalette palette = current;
    palette.setColor(QPalette::Window, wanted);
    option->setPalette(palette);
}

}  // namespace

InputProperties::InputProperties(QWidget* parent) : QWidget(parent) {
    buildControls();
    connectControls();
    showRules();
    nameControls();
}

QSize InputProperties::sizeHint() const {
    return {twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips)};
}

PairOptionButton* InputProperties::makeOption(QFrame* frame, RowControl which, const char* name,
                                              const QString& text, int left, int top, int width) {
    // Exclusive within its frame, which holds no other option: reported as a radio button, and
    // a selected option cannot be deselected by itself, only by selecting its partner.
    auto* option = new PairOptionButton(text, frame);
    option->setObjectName(name);
    option->setAutoFillBackground(true);
    option->setBackgroundRole(QPalette::Window);
    placeInTwips(option, left, top, width, kControlHeight);
    m_controls[indexOf(which)] = option;
    return option;
}

void InputProperties::makeTickBox(QFrame* frame, RowControl which, const char* name,
                                  const QString& text, int left, int top, int width) {
    auto* box = new QCheckBox(text, frame);
    box->setObjectName(name);
    placeInTwips(box, left, top, width, kControlHeight);
    m_controls[indexOf(which)] = box;
}

void InputProperties::makePair(RowControl upper, RowControl lower) {
    for (RowControl which : {upper, lower}) {
        static_cast<PairOptionButton*>(control(which))->setPair(control(upper), control(lower));
    }
}

void InputProperties::buildControls() {
    resize(sizeHint());
    // Made in reading order, which is also the order of the focus chain.
    QFrame* mode = makeFrame(this, "Frame7", 120, 1335);
    m_label = new QLabel(QStringLiteral("INPUT 1"), mode);
    m_label->setObjectName("lblInput");
    m_label->setFont(labelFont());
    placeInTwips(m_label, 120, kUpperTop, 1095, kControlHeight);
    makeTickBox(mode, RowControl::Indicator, "ChkIndicator", QStringLiteral("Indicator"), 120,
                kLowerTop, 975);

    QFrame* contact = makeFrame(this, "Frame6", 1320, 1335);
    makeOption(contact, RowControl::No, "OptNo", QStringLiteral("NO"), 240, kUpperTop, 855);
    makeOption(contact, RowControl::Nc, "OptNc", QStringLiteral("NC"), 240, kLowerTop, 975);
    makePair(RowControl::No, RowControl::Nc);

    QFrame* reset = makeFrame(this, "Frame3", 2520, 1335);
    makeOption(reset, RowControl::Manual, "OptManual", QStringLiteral("Manual"), 240, kUpperTop,
               855);
    makeOption(reset, RowControl::Auto, "OptAuto", QStringLiteral("Auto"), 240, kLowerTop, 975);
    makePair(RowControl::Manual, RowControl::Auto);

    // "Both" shares the sounder pair's frame; a check box takes no part in its exclusivity.
    QFrame* sounder = makeFrame(this, "Frame4", 3840, 1815);
    makeOption(sounder, RowControl::Buzzer, "OptBuzzer", QStringLiteral("Buzzer"), 120, kUpperTop,
               855);
    makeOption(sounder, RowControl::Bell, "OptBell", QStringLiteral("Bell"), 120, kLowerTop, 735);
    makePair(RowControl::Buzzer, RowControl::Bell);
    makeTickBox(sounder, RowControl::Both, "ChkBoth", QStringLiteral("Both"), 960, 480, 735);
}

void InputProperties::connectControls() {
    for (RowControl which : kRowControls) {
        connect(control(which), &QAbstractButton::toggled, this,
                [this, which](bool checked) { onControlToggled(which, checked); });
    }
}

QAbstractButton* InputProperties::control(RowControl which) const {
    return m_controls[indexOf(which)];
}

void InputProperties::onControlToggled(RowControl which, bool checked) {
    if (m_showingRules) {
        return;
    }
    // An option is deselected only as its partner is selected, which the partner reports.
    if (isOption(which) && !checked) {
        return;
    }
    // A control that takes no click, by the rules or with its container (a tab that cannot be
    // opened), takes no change from anywhere else either.
    if (checked != m_rules.isChecked(which) && control(which)->isEnabled()) {
        if (m_userAction) {
            m_userAction(which);  // the model's change comes back through restoreState
        } else {
            m_rules.activate(which);
        }
    }
    // Also where the change was refused: the control is put back.
    showRules();
}

void InputProperties::showRules() {
    const bool outer = !std::exchange(m_showingRules, true);
    for (RowControl which : kRowControls) {
        QAbstractButton* button = control(which);
        const bool checked = m_rules.isChecked(which);
        // An option is deselected by selecting its partner.
        if (checked || !isOption(which)) {
            button->setChecked(checked);
        }
        button->setEnabled(m_rules.isEnabled(which));
        if (isOption(which)) {
            showHighlighted(button, checked);
            // Tab enters a pair at its selected option; the arrow keys reach the other one.
            button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        }
    }
    if (outer) {
        m_showingRules = false;
    }
}

void InputProperties::nameControls() {
    const QString caption = m_label->text();
    for (QAbstractButton* button : m_controls) {
        button->setAccessibleName(caption + QLatin1Char(' ') + button->text());
    }
}

QString InputProperties::caption() const {
    return m_label->text();
}

void InputProperties::setCaption(const QVariant& value) {
    m_label->setText(value.toString());
    nameControls();
}

QString InputProperties::inputType() const {
    return textOf(toText(state().inputType));
}

QString InputProperties::faultType() const {
    return textOf(toText(state().faultType));
}

QString InputProperties::outputType() const {
    return textOf(toText(state().outputType));
}

QString InputProperties::outputBoth() const {
    return textOf(toText(state().outputBoth));
}

QString InputProperties::faultIndicator() const {
    return textOf(toText(state().faultIndicator));
}

void InputProperties::bindTo(UserAction action, ValueSetter setter) {
    m_userAction = std::move(action);
    m_valueSetter = std::move(setter);
}

void InputProperties::applyValue(InputField field, const InputValue& value) {
    if (m_valueSetter) {
        m_valueSetter(field, value);
    } else if (m_rules.set(field, value)) {
        showRules();
    }
}

void InputProperties::setInputType(const InputValue& value) {
    applyValue(InputField::InputType, value);
}

void InputProperties::setFaultType(const InputValue& value) {
    applyValue(InputField::FaultType, value);
}

void InputProperties::setOutputType(const InputValue& value) {
    applyValue(InputField::OutputType, value);
}

void InputProperties::setOutputBoth(const InputValue& value) {
    applyValue(InputField::OutputBoth, value);
}

void InputProperties::setFaultIndicator(const InputValue& value) {
    applyValue(InputField::FaultIndicator, value);
}

template <typename Value>
void InputProperties::applySetter(InputField field, void (InputRowRules::*setter)(Value),
                                  Value value) {
    if (m_valueSetter) {
        applyValue(field, std::string(toText(value)));
        return;
    }
    (m_rules.*setter)(value);
    showRules();
}

void InputProperties::set(InputType value) {
    applySetter(InputField::InputType, &InputRowRules::setInputType, value);
}

void InputProperties::set(FaultType value) {
    applySetter(InputField::FaultType, &InputRowRules::setFaultType, value);
}

void InputProperties::set(OutputType value) {
    applySetter(InputField::OutputType, &InputRowRules::setOutputType, value);
}

void InputProperties::set(OutputBoth value) {
    applySetter(InputField::OutputBoth, &InputRowRules::setOutputBoth, value);
}

void InputProperties::set(FaultIndicator value) {
    applySetter(InputField::FaultIndicator, &InputRowRules::setFaultIndicator, value);
}

void InputProperties::restoreState(const InputRowState& state) {
    m_rules.restore(state);
    showRules();
}

}  // namespace ornak
