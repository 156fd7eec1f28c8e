#pragma once
// InputProperties: the editor of one alarm input's row. It shows and holds the input's contact
// type, reset mode, sounder, sounder use and input mode as texts ("NO", "MANUAL", "BUZZER",
// "SINGLE", "FAULT", ...) and couples them: ticking "Indicator" fixes the reset mode, sounder
// use and sounder and disables their controls; ticking "Both" selects the buzzer and disables
// the sounder choice; the selected option of each pair is highlighted.
//
// Every change of a control's state, by the user or by code, runs that control's reaction at
// once, nested, before the next step. The row raises no events: its host reads the getters.

#include <QCheckBox>
#include <QColor>
#include <QRadioButton>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <string_view>

#include "model/input_value.h"
#include "ui/user_driven_button.h"

class QFrame;
class QLabel;

namespace ornak {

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

    // Getters return the stored texts; setters take a whole number or a text and change
    // nothing for a value they do not recognise (1 / 0, the upper-case or the lower-case text).
    QString inputType() const { return m_inputType; }
    void setInputType(const InputValue& value);
    QString caption() const;
    void setCaption(const QVariant& value);
    QString faultType() const { return m_faultType; }
    void setFaultType(const InputValue& value);
    QString outputType() const { return m_outputType; }
    void setOutputType(const InputValue& value);
    QString outputBoth() const { return m_outputBoth; }
    void setOutputBoth(const InputValue& value);
    QString faultIndicator() const { return m_faultIndicator; }
    void setFaultIndicator(const InputValue& value);

    QSize sizeHint() const override;

private:
    using OptionButton = UserDrivenButton<QRadioButton>;
    using TickBox = UserDrivenButton<QCheckBox>;

    // One of the three exclusive option pairs and the setting it shows.
    struct OptionPair {
        OptionButton* upper = nullptr;
        OptionButton* lower = nullptr;
        QString* stored = nullptr;
        QString upperText;  // "NO", "MANUAL", "BUZZER"
        QString lowerText;  // "NC", "AUTO", "BELL"
    };

    void buildControls();
    OptionButton* makeOption(QFrame* frame, const char* name, const QString& text, int left,
                             int top, int width);
    TickBox* makeTickBox(QFrame* frame, const char* name, const QString& text, int left, int top,
                         int width);
    void create();

    // Selecting an option deselects its partner and, when it was not selected, runs the
    // option's reaction. Deselecting runs nothing.
    void selectOption(OptionPair& pair, bool upper);
    void deselectOption(OptionButton* option);
    void optionReaction(OptionPair& pair, bool upper);
    void showHighlighted(OptionButton* option, bool highlighted);
    // The setter rule of the three option pairs.
    void setPairValue(OptionPair& pair, std::string_view text);

    // Ticking or unticking a box runs its reaction when the state changes.
    void setTicked(TickBox* box, bool ticked);
    void bothReaction();
    void indicatorReaction();
    void enableSounder(bool enabled);
    void enableResetMode(bool enabled);

    QString m_inputType;
    QString m_faultType;
    QString m_outputType;
    QString m_outputBoth;
    QString m_faultIndicator;

    QLabel* m_label = nullptr;
    TickBox* m_indicator = nullptr;
    TickBox* m_both = nullptr;
    OptionPair m_contact;
    OptionPair m_reset;
    OptionPair m_sounder;
};

}  // namespace ornak
