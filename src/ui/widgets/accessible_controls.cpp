// The accessible views of the editor's own controls: a tab bar with its tabs (and its scroll
// buttons) as children, each tab with its name, state, place on the screen and "Press" action;
// a drop-down list with its name, value, parts and the action that opens or closes it.

#include "ui/widgets/accessible_controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>

#include "ui/widgets/drop_down_list.h"

namespace ornak {

namespace {

// A caption as it is read out: "&&" is an ampersand, a single "&" marks the shortcut key.
QString withoutMnemonic(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        // The ampersand is stepped over and the next character is copied unchecked: "R&&D" becomes
        // "R&D" and "&Input" becomes "Input".
        if (caption[i] == QLatin1Char('&')) {
            ++i;
            // A caption that ends in a single "&" has nothing after it; without this check the
            // next line would read past the end.
            if (i == caption.size()) {
                break;
            }
        }
        text.append(caption[i]);
    }
    return text;
}

// One tab of a bar. A tab is no QObject of its own, so this holds the bar and an index and asks
// the bar afresh at each call; a changed caption or state needs no update here. The index never
// changes: when tabs are moved or removed, the object speaks for whichever tab now has that index,
// or turns invalid when there is none.
class AccessibleTab : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleTab(QTabBar* bar, int index) : m_bar(bar), m_index(index) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast has to come before the conversion to void*: the action interface is the second
        // base class and lies at another address than the object's first base.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    // The bar pointer turns null when the bar is destroyed. The methods that read the tab's data
    // test this first, because assistive technology may hold on to a tab longer than the bar
    // exists.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_bar.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        // A disabled bar makes its tabs disabled too, see available().
        s.disabled = !available();
        s.selected = m_bar->currentIndex() == m_index;
        s.focusable = !s.disabled;
        // The keyboard focus belongs to the bar as a whole, so the current tab counts as focused
        // while the bar has it.
        s.focused = s.selected && m_bar->hasFocus();
        const QRect tab = m_bar->tabRect(m_index);
        s.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index) || tab.isEmpty();
        // A tab scrolled out of the bar still has a rectangle, but one outside the bar's own: it
        // is off the screen, not invisible. The two states exclude each other.
        s.offscreen = !s.invisible && !m_bar->rect().intersects(tab);
        return s;
    }

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        // tabRect() is in the bar's coordinates. Mapping the corner is enough, as the size stays
        // the same.
        const QRect tab = m_bar->tabRect(m_index);
        return {m_bar->mapToGlobal(tab.topLeft()), tab.size()};
    }

    QString text(QAccessible::Text type) const override {
        if (!isValid()) {
            return {};
        }
        switch (type) {
            case QAccessible::Name:
                return withoutMnemonic(m_bar->tabText(m_index));
            case QAccessible::Description:
                return m_bar->tabToolTip(m_index);
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QStringList actionNames() const override {
        return available() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        // Tested again although actionNames() offers nothing for an unavailable tab: a client can
        // ask by name at a later time, and setCurrentIndex() would open a disabled tab.
        if (name == pressAction() && available()) {
            m_bar->setCurrentIndex(m_index);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool available() const {
        // isValid() has to come first, since the other two tests go through the bar's pointer.
        return isValid() && m_bar->isEnabled() && m_bar->isTabEnabled(m_index);
    }

    QPointer<QTabBar> m_bar;
    int m_index;
};

// The bar: its tabs first, then its own child widgets (the scroll buttons) as Qt lists them.
class AccessibleTabBar : public QAccessibleWidget {
public:
    explicit AccessibleTabBar(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~AccessibleTabBar() override {
        // The tabs were registered with Qt without a QObject whose end would remove them, so the
        // bar's view deletes them by their ids.
        for (QAccessible::Id id : std::as_const(m_tabs)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return bar()->count() + QAccessibleWidget::childCount(); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0) {
            return nullptr;
        }
        // Indexes past the tabs belong to the child widgets: in a bar of 8 tabs, index 8 is widget
        // 0 and index 9 is widget 1.
        if (index >= bar()->count()) {
            return QAccessibleWidget::child(index - bar()->count());
        }
        // One interface per tab for the bar's lifetime, as assistive technology expects.
        auto found = m_tabs.constFind(index);
        if (found == m_tabs.constEnd()) {
            // Made at the first request and then registered. The map keeps the id Qt gives out,
            // and the interface is looked up by it.
            auto* tab = new AccessibleTab(bar(), index);
            found = m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
        }
        return QAccessible::accessibleInterface(*found);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) {
            return -1;
        }
        // The search covers the tabs child() has handed out so far; a tab of another bar is not
        // among them and gives -1.
        if (child->role() == QAccessible::PageTab) {
            for (auto it = m_tabs.constBegin(); it != m_tabs.constEnd(); ++it) {
                if (QAccessible::accessibleInterface(it.value()) == child) {
                    return it.key();
                }
            }
            return -1;
        }
        // The reverse of child(): with 8 tabs, widget 1 is child 9. A stranger's -1 must stay -1
        // and not be shifted into the tabs' range.
        const int widgetIndex = QAccessibleWidget::indexOfChild(child);
        return widgetIndex < 0 ? -1 : bar()->count() + widgetIndex;
    }

    QAccessibleInterface* focusChild() const override {
        // The current index is -1 in a bar without tabs, which then has no child to name.
        return bar()->hasFocus() && bar()->currentIndex() >= 0 ? child(bar()->currentIndex())
                                                               : nullptr;
    }

private:
    QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }

    // Tab index to registered id. Mutable, because child() is const and fills it on demand.
    mutable QHash<int, QAccessible::Id> m_tabs;
};

// A drop-down list as a combo box. State and actions build on what Qt's widget view gives; name,
// value and parts are answered here, so that the name tells which list it is and the value what it
// shows.
class AccessibleDropDownList : public QAccessibleWidget {
public:
    explicit AccessibleDropDownList(DropDownList* list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text type) const override {
        switch (type) {
            case QAccessible::Name: {
                const QString name = list()->accessibleName();
                // A list without an accessible name falls back to its shown text, so that it is
                // not nameless.
                return name.isEmpty() ? list()->currentText() : name;
            }
            case QAccessible::Value:
                return list()->currentText();
            default:
                return QAccessibleWidget::text(type);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = list()->view() && list()->view()->isVisible();
        s.editable = list()->isEditable();
        return s;
    }

    // The list of entries, then the text field, as Qt lists a combo box's parts.
    int childCount() const override { return list()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(list()->view());
        }
        if (index == 1 && list()->lineEdit()) {
            return QAccessible::queryAccessibleInterface(list()->lineEdit());
        }
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) {
            return -1;
        }
        // Parts are recognised by the widget behind them, so another interface object for the same
        // widget is found as well.
        if (child->object() == list()->view()) {
            return 0;
        }
        // The test for a field comes first: without it, a missing field would equal the null
        // object of an interface that has none, and a stranger would be reported as part 1.
        return list()->lineEdit() && child->object() == list()->lineEdit() ? 1 : -1;
    }

    QStringList actionNames() const override {
        // Both names stand for the same toggle in doAction(); the widget's general actions follow.
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // An action asked for by assistive technology does not pass through the input events that
        // Qt withholds from a disabled widget, so the refusal has to be made here.
        if (!list()->isEnabled()) {
            return;
        }
        if (list()->view()->isVisible()) {
            list()->hidePopup();
        } else {
            list()->showPopup();
        }
    }

private:
    DropDownList* list() const { return static_cast<DropDownList*>(widget()); }
};

// Asked with each class name from the object's own class down to QObject: the tab bar's view
// is given for QTabBar and every class made from it, the list's for DropDownList.
QAccessibleInterface* controlFactory(const QString& className, QObject* object) {
    // Matching the base class's name covers derived tab bars too, since Qt comes to this name on
    // its way up from their own class.
    if (className == QLatin1String("QTabBar")) {
        auto* bar = qobject_cast<QTabBar*>(object);
        return bar ? new AccessibleTabBar(bar) : nullptr;
    }
    // The name is taken from the meta-object because it includes the namespace; a plain
    // "DropDownList" would not match.
    if (className == QLatin1String(DropDownList::staticMetaObject.className())) {
        auto* list = qobject_cast<DropDownList*>(object);
        // Null tells Qt that this factory has no view for the name, and the search goes on.
        return list ? new AccessibleDropDownList(list) : nullptr;
    }
    return nullptr;
}

}  // namespace

void installAccessibleControls() {
    // The constructors of DropDownList and PagedTabWidget both call this, so a repeated call has
    // to cost next to nothing.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(&controlFactory);
        installed = true;
    }
}

}  // namespace ornak
