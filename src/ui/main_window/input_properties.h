#pragma once
// InputProperties: the editor of one alarm input's row. It shows and drives the row's rules
// (rules/input_row_rules.h), its own or, in the main window, those of the editor model: the input's
// contact type, reset mode, sounder, sounder use and input mode as the model's values, coupled as
// the rules say, with the selected option of each pair highlighted. Texts appear only at its edges:
// the getters and the controls' accessible names.
//
// Every change of a control, whatever makes it (a click, a key, an accessibility action,
// setChecked from anywhere), goes to the rules as that control's user action, and the controls
// are then set from the rules; where a click would do nothing (a disabled control, an option
// already selected) the control is put back. The row raises no events: its host reads it.

#include <QColor>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <array>
#include <functional>

#include "model/input_value.h"
#include "rules/input_row_rules.h"

class QAbstractButton;
class QFrame;
class QLabel;

namespace ornak {

class PairOptionButton;

class InputProperties : public QWidget {
    Q_OBJECT
    // The row's properties under their own names, for tools that inspect the window.
    Q_PROPERTY(QString InputType READ inputType)
    Q_PROPERTY(QString Caption READ caption)
    Q_PROPERTY(QString FaultType READ faultType)
    Q_PROPERTY(QString OutputType READ outputType)
    Q_PROPERTY(QString OutputBoth READ outputBoth)
    Q_PROPERTY(QString Fault_Indicator READ faultIndicator)

public:
    // Background of the selected option of each pair; the other one shows the button face.
    static constexpr QRgb kHighlight = qRgb(192, 192, 192);
    // The row's own size in twips.
    static constexpr int kWidthTwips = 5760;
    static constexpr int kHeightTwips = 1080;

    explicit InputProperties(QWidget* parent = nullptr);

    // Getters return the stored settings' texts ("NO", "MANUAL", "BUZZER", "SINGLE", "FAULT",
    // ...); setters take a whole number or a text and change nothing for a value they do not
    // recognise (1 / 0, the upper-case or the lower-case text).
    QString inputType() const;
    void setInputType(const InputValue& value);
    QString caption() const;
    // Also names the controls for assistive technology: "INPUT 5 NC", "INPUT 5 Both", ...
    void setCaption(const QVariant& value);
    QString faultType() const;
    void setFaultType(const InputValue& value);
    QString outputType() const;
    void setOutputType(const InputValue& value);
    QString outputBoth() const;
    void setOutputBoth(const InputValue& value);
    QString faultIndicator() const;
    void setFaultIndicator(const InputValue& value);

    // The same setters for the model's values.
    void set(InputType value);
    void set(FaultType value);
    void set(OutputType value);
    void set(OutputBoth value);
    void set(FaultIndicator value);

    // The five settings and the enabled states, and a row put back into such a state exactly
    // (a reopened or undone configuration), enabled states included.
    const InputRowState& state() const { return m_rules.state(); }
    const InputRowRules& rules() const { return m_rules; }
    void restoreState(const InputRowState& state);

    // A row that shows a model: its controls' user actions and its setters go to these instead
    // of the row's own rules, and the model's change comes back through restoreState. A row
    // without them (one standing alone) keeps its rules itself.
    using UserAction = std::function<void(RowControl)>;
    using ValueSetter = std::function<void(InputField, const InputValue&)>;
    void bindTo(UserAction action, ValueSetter setter);

    // The control that shows one part of the row (object names ChkIndicator, OptNo, OptNc,
    // OptManual, OptAuto, OptBuzzer, OptBell, ChkBoth).
    QAbstractButton* control(RowControl which) const;

    QSize sizeHint() const override;

private:
    void buildControls();
    PairOptionButton* makeOption(QFrame* frame, RowControl which, const char* name,
                                 const QString& text, int left, int top, int width);
    void makeTickBox(QFrame* frame, RowControl which, const char* name, const QString& text,
                     int left, int top, int width);
    void makePair(RowControl upper, RowControl lower);
    void connectControls();

    template <typename Value>
    void applySetter(InputField field, void (InputRowRules::*setter)(Value), Value value);
    void applyValue(InputField field, const InputValue& value);
    // A change of a control's state that the row did not make itself: the control's user action.
    void onControlToggled(RowControl which, bool checked);
    // Sets every control from the rules: checked states, enabled states, highlights.
    void showRules();
    void nameControls();

    InputRowRules m_rules;
    UserAction m_userAction;
    ValueSetter m_valueSetter;
    QLabel* m_label = nullptr;
    std::array<QAbstractButton*, kRowControlCount> m_controls{};
    bool m_showingRules = false;
};

}  // namespace ornak
