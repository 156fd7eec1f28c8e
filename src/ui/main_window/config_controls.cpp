// The main window's controls as a view of the editor model: each change shown where it
// happened, each user action handed to the model.

#include "ui/main_window/config_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <utility>

#include "model/value_lists.h"
#include "ui/main_window/control_reactions.h"
#include "ui/widgets/drop_down_list.h"
#include "ui/main_window/input_properties.h"
#include "ui/widgets/paged_tab_widget.h"

namespace ornak {

namespace {

// The bulk command of an "(all)" button, by the value it gives every row.
BulkCommand bulkCommandOf(const BulkButton& bulk) {
    struct Entry {
        const char* value;
        BulkCommand command;
    };
    constexpr Entry kEntries[] = {
        {"FAULT", BulkCommand::Alarm},    {"INDICATOR", BulkCommand::Indicator},
        {"NO", BulkCommand::No},          {"NC", BulkCommand::Nc},
        {"MANUAL", BulkCommand::Manual},  {"AUTO", BulkCommand::Auto},
        {"BUZZER", BulkCommand::Buzzer},  {"BELL", BulkCommand::Bell},
        {"SINGLE", BulkCommand::BothNon}, {"BOTH", BulkCommand::BothAll},
    };
    // Compares the characters, not the pointers, so a button's value matches wherever its string
    // is stored.
    for (const Entry& entry : kEntries) {
        if (std::string(entry.value) == bulk.value) {
            return entry.command;
        }
    }
    return BulkCommand::Alarm;
}

// A list's selection, and its typed text while it selects nothing; a list that shows them
// already is left alone, so a field being typed in keeps its cursor.
void showList(QComboBox* list, int index, const std::string& text) {
    // An index outside the list counts as no selection, -1, and the text is shown instead.
    const int shown = isListIndex(index, list->count()) ? index : -1;
    // The index goes first: setting an editable list to -1 empties its field, which would wipe a
    // text set before it.
    if (list->currentIndex() != shown) {
        list->setCurrentIndex(shown);
    }
    const QString typed = QString::fromStdString(text);
    if (shown == -1 && list->currentText() != typed) {
        list->setEditText(typed);
    }
}

// Setting equal text again would still move the cursor to the end and drop the field's undo steps,
// so it is skipped.
void showText(QLineEdit* field, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (field->text() != shown) {
        field->setText(shown);
    }
}

// Only checks the matching button; the exclusive group of radio buttons unchecks the one before
// it. A value that is not in the array leaves the selection as it stands.
template <typename Value, std::size_t N, typename Options>
void showOption(const std::array<Value, N>& values, const Options& options, int value) {
    for (std::size_t i = 0; i < N; ++i) {
        if (values[i] == value && !options[i]->isChecked()) {
            options[i]->setChecked(true);
        }
    }
}

// The tick alone enables the list, while the unit label follows its own flag in the editor state,
// so the two can differ.
void showTimeBox(QCheckBox* box, QComboBox* list, QLabel* unit, bool ticked, int index,
                 const std::string& text, bool unitEnabled) {
    box->setChecked(ticked);
    showList(list, index, text);
    list->setEnabled(ticked);
    unit->setEnabled(unitEnabled);
}

}  // namespace

// Both references are kept, so the controls and the model must outlive this object; the destructor
// still calls the model.
ConfigControls::ConfigControls(const MainWindowControls& controls, EditorModel& model)
    : m_controls(controls), m_model(model) {
    m_model.addListener(*this);
}

ConfigControls::~ConfigControls() {
    m_model.removeListener(*this);
}

// The range is tested before the subtraction, since 0 - 1 cast to size_t would be a huge index.
// Input 1 is element 0 and input 64 is element 63.
InputProperties* ConfigControls::inputRow(int n) const {
    return n >= 1 && n <= kInputCount ? m_controls.rows[static_cast<std::size_t>(n - 1)] : nullptr;
}

QComboBox* ConfigControls::delayList(int n) const {
    return n >= 1 && n <= kInputCount ? m_controls.delays[static_cast<std::size_t>(n - 1)]
                                      : nullptr;
}

// The model takes the document first, then the view is reset around it. Tabs are made available
// before the first one is selected, and tab 0 can always be selected because applyPointCount
// starts at tab 1.
void ConfigControls::restore(const Document& document, const std::string& name) {
    m_model.open(document, name);
    const MainWindowControls& c = m_controls;
    applyPointCount(c, document.config.pointCount);
    for (QScrollBar* bar : c.bars) {
        bar->setValue(bar->minimum());  // the rows follow their bar
    }
    c.tabs->setCurrentIndex(0);
}

void ConfigControls::showAll() {
    // Remembers whether this call is the one that raised m_showing. From false, outer is true and
    // the flag ends false; inside another showing, outer is false and the flag stays true, so the
    // outer call remains covered until it ends.
    const bool outer = !std::exchange(m_showing, true);
    for (int n = 1; n <= kInputCount; ++n) {
        showRow(n);
    }
    showPanel();
    m_showing = !outer;
}

// Redraws only the rows the change names, but the panel as a whole if anything in it changed. The
// signals this causes find m_showing set and are not sent back to the model as new edits.
void ConfigControls::editorChanged(const EditorOutcome& outcome) {
    const EditorChange& change = outcome.change;
    const bool outer = !std::exchange(m_showing, true);
    for (int n : change.inputs()) {
        showRow(n);
    }
    if (change.changesPanel()) {
        showPanel();
    }
    m_showing = !outer;
}

// Expects n from 1 to 64 and does not check it. The model counts inputs from 1, the control and
// text arrays from 0.
void ConfigControls::showRow(int n) {
    const auto i = static_cast<std::size_t>(n - 1);
    m_controls.rows[i]->restoreState(m_model.row(n).state());
    showList(m_controls.delays[i], m_model.config().input(n).delay,
             m_model.document().editor.delayTexts[i]);
}

void ConfigControls::showPanel() {
    const MainWindowControls& c = m_controls;
    const PanelConfig& config = m_model.config();
    const EditorState& editor = m_model.document().editor;
    showOption(kPointCounts, c.pointCount, config.pointCount);
    // The tabs are set here directly, because the radio button's signal is ignored while m_showing
    // is set. With 32 points, tabs 1 and 2 (from 24 and 32 points) are available and tab 3 (from
    // 40) is not.
    applyPointCount(c, config.pointCount);
    showOption(kFlashingRates, c.flashingRate, config.flashingRate);
    showTimeBox(c.autoAck, c.autoAckTime, c.autoAckUnit, config.autoAckEnabled, config.autoAckTime,
                editor.autoAckText, editor.secondLabelEnabled);
    showTimeBox(c.ringback, c.ringbackTime, c.ringbackUnit, config.ringbackEnabled,
                config.ringbackTime, editor.ringbackText, editor.minuteLabelEnabled);
    showList(c.commonDelay, config.commonDelay, editor.commonDelayText);
    showText(c.addressNow, config.currentAddress);
    showText(c.addressNew, config.newAddress);
}

// Call it once: a second call would connect everything again, and each action would reach the
// model twice.
void ConfigControls::bind() {
    bindRows();
    bindLists();
    bindPanel();
}

void ConfigControls::bindRows() {
    for (int n = 1; n <= kInputCount; ++n) {
        // The handlers run long after the loop has ended, so each keeps its own copy of n.
        m_controls.rows[static_cast<std::size_t>(n - 1)]->bindTo(
            [this, n](RowControl which) { m_model.clickRowControl(n, which); },
            [this, n](InputField field, const InputValue& value) {
                m_model.setRowValue(n, field, value);
            });
    }
}

// A list's choice and the text typed into its field while it selects nothing, whoever made them.
void ConfigControls::bindLists() {
    // Connects one list to its two model operations. The list must be editable already, as
    // lineEdit() is null otherwise.
    const auto bindList = [this](QComboBox* list, auto choose, auto type) {
        QObject::connect(list, &QComboBox::currentIndexChanged, list, [this, choose](int index) {
            if (!m_showing) {
                choose(index);
            }
        });
        QObject::connect(list->lineEdit(), &QLineEdit::textChanged, list,
                         [this, list, type](const QString& text) {
                             // Choosing an item also changes the field's text. The list has its
                             // new index by then, so that text is not taken for typing and only
                             // the choice reaches the model.
                             if (!m_showing && list->currentIndex() == -1) {
                                 type(text.toStdString());
                             }
                         });
    };
    for (int n = 1; n <= kInputCount; ++n) {
        bindList(
            m_controls.delays[static_cast<std::size_t>(n - 1)],
            [this, n](int index) { m_model.chooseDelay(n, index); },
            [this, n](const std::string& text) { m_model.typeDelay(n, text); });
    }
    for (TimeBox box : {TimeBox::AutoAck, TimeBox::Ringback}) {
        bindList(
            box == TimeBox::AutoAck ? m_controls.autoAckTime : m_controls.ringbackTime,
            [this, box](int index) { m_model.chooseTime(box, index); },
            [this, box](const std::string& text) { m_model.typeTime(box, text); });
    }
    bindList(
        m_controls.commonDelay, [this](int index) { m_model.chooseCommonDelay(index); },
        [this](const std::string& text) { m_model.typeCommonDelay(text); });
}

void ConfigControls::bindPanel() {
    const MainWindowControls& c = m_controls;
    // Wraps an operation so that it runs only for changes that do not come from the model. The
    // flag is read when the signal arrives, not when it is connected: showPanel ticking a box
    // emits toggled, and the wrapper drops it.
    const auto whenUser = [this](auto operation) {
        return [this, operation](auto... arguments) {
            if (!m_showing) {
                operation(arguments...);
            }
        };
    };
    QObject::connect(c.autoAck, &QCheckBox::toggled, c.autoAck, whenUser([this](bool ticked) {
                         m_model.tickTimeBox(TimeBox::AutoAck, ticked);
                     }));
    QObject::connect(c.ringback, &QCheckBox::toggled, c.ringback, whenUser([this](bool ticked) {
                         m_model.tickTimeBox(TimeBox::Ringback, ticked);
                     }));
    for (std::size_t i = 0; i < kPointCounts.size(); ++i) {
        const int count = kPointCounts[i];
        QObject::connect(c.pointCount[i], &QRadioButton::toggled, c.pointCount[i],
                         whenUser([this, count](bool selected) {
                             // One choice emits toggled twice, from the button going off and from
                             // the one going on; only the second carries the new count.
                             if (selected) {
                                 m_model.choosePointCount(count);
                             }
                         }));
    }
    for (std::size_t i = 0; i < kFlashingRates.size(); ++i) {
        const int rate = kFlashingRates[i];
        QObject::connect(c.flashingRate[i], &QRadioButton::toggled, c.flashingRate[i],
                         whenUser([this, rate](bool selected) {
                             if (selected) {
                                 m_model.chooseFlashingRate(rate);
                             }
                         }));
    }
    // textChanged also reports text set by code, which textEdited would not.
    QObject::connect(c.addressNow, &QLineEdit::textChanged, c.addressNow,
                     whenUser([this](const QString& text) {
                         m_model.changeCurrentAddress(text.toStdString());
                     }));
    QObject::connect(
        c.addressNew, &QLineEdit::textChanged, c.addressNew,
        whenUser([this](const QString& text) { m_model.typeNewAddress(text.toStdString()); }));
    // The command is looked up once, at binding. No m_showing test is needed, since showPanel sets
    // no push button.
    for (const BulkButton& bulk : c.bulk) {
        const BulkCommand command = bulkCommandOf(bulk);
        QObject::connect(bulk.button, &QPushButton::clicked, bulk.button,
                         [this, command] { m_model.bulk(command); });
    }
    QObject::connect(c.timeAllChange, &QPushButton::clicked, c.timeAllChange,
                     [this] { m_model.changeAll(); });
}

}  // namespace ornak
