#pragma once
// The main window's layout: the tables of where each control stands (in twips) and the builders
// that make the controls with their object names, captions, accessible names and value lists.
// The builder hands back every control it made in one MainWindowControls; it connects nothing.

#include <QFont>
#include <QSize>
#include <array>

#include "model/input_value.h"
#include "model/panel_config.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

namespace ornak {

class DropDownList;
class InputProperties;
class PagedTabWidget;

constexpr int kTabCount = 7;
// The inputs on the first tab; each further tab holds the next eight.
constexpr int kFirstTabInputs = 16;

// One "(all)" button and what it gives every row.
struct BulkButton {
    QPushButton* button = nullptr;
    void (InputProperties::*setter)(const InputValue&) = nullptr;
    const char* value = nullptr;
};

// Every control of the window's content, as the builder made it. Input n is element n - 1.
struct MainWindowControls {
    std::array<QRadioButton*, kPointCounts.size()> pointCount{};
    std::array<QRadioButton*, kFlashingRates.size()> flashingRate{};
    QCheckBox* autoAck = nullptr;
    DropDownList* autoAckTime = nullptr;
    QLabel* autoAckUnit = nullptr;
    QCheckBox* ringback = nullptr;
    DropDownList* ringbackTime = nullptr;
    QLabel* ringbackUnit = nullptr;
    QLineEdit* addressNow = nullptr;
    QLineEdit* addressNew = nullptr;
    QPushButton* changeAddress = nullptr;
    DropDownList* commonDelay = nullptr;
    QPushButton* timeAllChange = nullptr;
    std::array<BulkButton, 10> bulk{};

    PagedTabWidget* tabs = nullptr;
    std::array<QGroupBox*, kTabCount> tabFrames{};
    std::array<QScrollBar*, kTabCount> bars{};
    std::array<InputProperties*, kInputCount> rows{};
    std::array<QGroupBox*, kInputCount> delayFrames{};
    std::array<DropDownList*, kInputCount> delays{};
};

// The client area the window is designed for, in pixels.
QSize designClientSize();
// The content's own fixed size: the tab control's right and bottom edges and a small margin.
QSize contentSize();
// The window's font: an 8 point interface font, in a narrower cut where the system's is too wide
// for "Indicator" to fit its box.
QFont interfaceFont();

// Builds the panel settings band, the bulk-edit buttons and the tab control with the 64 rows
// and their delay lists inside content, and sets the tab order in reading order. The lists are
// still empty (fillValueLists fills them, as the start-up does).
MainWindowControls buildMainWindowContent(QWidget* content);

// Frames and scroll bars on the tabs are laid out in the tab control's coordinates; the pages
// start below the tab strip, whose height is known once the style has been applied.
void placeTabContents(const MainWindowControls& controls);

// Gives the rows their captions "INPUT 1" to "INPUT 64".
void captionRows(const MainWindowControls& controls);
// The common delay list and the 64 delay lists: the 13 delays, entry 0 selected.
void fillDelayLists(const MainWindowControls& controls);
// The time lists: "1" to "240" seconds and "1" to "120" minutes, each with its first entry
// selected as a filled list has.
void fillTimeLists(const MainWindowControls& controls);

// The grid of the rows: the tab input n stands on (0 to 6), and the top of its row editor and
// delay frame inside the tab's frame, in twips, with the tab's bar at 0.
int tabOfInput(int n);
int baseTopTwips(int n);

}  // namespace ornak
