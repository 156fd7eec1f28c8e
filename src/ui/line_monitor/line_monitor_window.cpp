// The line monitor's window: its buttons and table, their wiring in one place, and the saves.

#include "ui/line_monitor/line_monitor_window.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

#include "ui/line_monitor/line_monitor_export.h"
#include "ui/line_monitor/line_monitor_model.h"

namespace ornak {

namespace {

constexpr const char* kTitle = "Line Monitor";
constexpr const char* kMessageTitle = "ORNAK-01";
constexpr int kInitialWidth = 1000;
constexpr int kInitialHeight = 420;

// Widths of the fixed columns, in characters of the table's font.
// clang-format off
constexpr int kColumnChars[] = {
    8,   // ms
    12,  // clock
    4,   // direction
    6,   // length
    64,  // meaning
};
// clang-format on

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Qt::Window makes this a window of its own even though it has a parent, and the parent still
// deletes it. The model is only referenced, so it must outlive the window.
LineMonitorWindow::LineMonitorWindow(LineMonitorModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), m_model(model) {
    setObjectName("frmLineMonitor");
    setWindowTitle(tr(kTitle));
    // Closing the main window ends the program, whether the monitor is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The layout comes first because the two calls after it use the buttons, table and label it
    // creates.
    buildLayout();
    connectControls();
    updateStatus();
    resize(kInitialWidth, kInitialHeight);
}

void LineMonitorWindow::buildLayout() {
    m_pause = button(this, "btnPause", tr("&Pause"));
    m_pause->setCheckable(true);
    m_clear = button(this, "btnClear", tr("C&lear"));
    m_copy = button(this, "btnCopy", tr("&Copy"));
    m_saveText = button(this, "btnSaveText", tr("Save as &Text..."));
    m_saveCsv = button(this, "btnSaveCsv", tr("Save as C&SV..."));
    m_status = new QLabel(this);
    m_status->setObjectName("lblStatus");
    m_status->setTextFormat(Qt::PlainText);
    m_status->setAccessibleName(tr("Line count"));

    m_table = new QTableView(this);
    m_table->setObjectName("tblLines");
    m_table->setAccessibleName(tr("Lines of the serial line"));
    // The view does not take ownership of the model. This call also creates the selection model
    // that copyLines reads.
    m_table->setModel(&m_model);
    // The font is set before the metrics are taken, since row height and column widths are
    // computed from it.
    m_table->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->verticalHeader()->hide();
    // Rows of one height and columns of set widths: the view never measures its 10,000 rows.
    const QFontMetrics metrics(m_table->font());
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(metrics.height() + 4);
    QHeaderView* columns = m_table->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    // The last column, the bytes, takes whatever width is left, which is why kColumnChars has no
    // entry for it.
    columns->setStretchLastSection(true);
    // A cell's text stands between the margins of its item.
    const int margins =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1) +
        metrics.horizontalAdvance(QLatin1Char(' '));
    // Each width is the advance of that many zeros plus the margins. If a character were 8 pixels
    // wide and the margins 14, the clock column with its 12 characters would get 12 * 8 + 14 = 110
    // pixels.
    for (int c = 0; c < static_cast<int>(std::size(kColumnChars)); ++c) {
        columns->resizeSection(
            c, metrics.horizontalAdvance(QString(kColumnChars[c], QLatin1Char('0'))) + margins);
    }

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_pause, m_clear, m_copy, m_saveText, m_saveCsv}) {
        buttons->addWidget(b);
    }
    buttons->addSpacing(12);
    buttons->addWidget(m_status, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_table, 1);
}

void LineMonitorWindow::connectControls() {
    connect(m_pause, &QPushButton::toggled, &m_model, &LineMonitorModel::setPaused);
    connect(m_clear, &QPushButton::clicked, &m_model, &LineMonitorModel::clear);
    connect(m_copy, &QPushButton::clicked, this, &LineMonitorWindow::copyLines);
    connect(m_saveText, &QPushButton::clicked, this, [this] { askAndSave(Format::Text); });
    connect(m_saveCsv, &QPushButton::clicked, this, [this] { askAndSave(Format::Csv); });
    // The model emits this after its counts have changed, also for pausing and clearing, so the
    // buttons need not update the status themselves.
    connect(&m_model, &LineMonitorModel::shownChanged, this, &LineMonitorWindow::updateStatus);

    // New rows keep the last one in view, unless the user scrolled up to read.
    connect(&m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        // The position is read before the rows go in, because the insertion raises the maximum and
        // a bar at the end would then look scrolled up. At 40 of 40 the table follows; at 39 of 40
        // it stays put. With nothing to scroll, 0 of 0 also follows.
        const QScrollBar* bar = m_table->verticalScrollBar();
        m_follow = bar->value() >= bar->maximum();
    });
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_follow) {
            m_table->scrollToBottom();
        }
    });
    // A reset replaces all the rows, so the earlier scroll position means nothing and m_follow is
    // not asked.
    connect(&m_model, &QAbstractItemModel::modelReset, m_table, &QTableView::scrollToBottom);

    auto* copy = new QAction(tr("Copy"), m_table);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works while the table or a child of it has the focus, so it does not act for
    // the rest of the window.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_table->addAction(copy);
    connect(copy, &QAction::triggered, this, &LineMonitorWindow::copyLines);
}

// Builds the status from up to three parts. If a full log of 10000 lines is paused and 25 more
// arrive, the oldest 25 rows go at the next refresh and the label reads "9975 lines, the last
// 10000 kept; paused, 25 lines not shown yet".
void LineMonitorWindow::updateStatus() {
    const TrafficLog& log = m_model.log();
    const auto lines = [](std::uint64_t n) {
        return n == 1 ? tr("1 line") : tr("%1 lines").arg(n);
    };
    QString status = lines(static_cast<std::uint64_t>(m_model.rowCount()));
    if (log.size() >= log.capacity()) {
        status += tr(", the last %1 kept").arg(log.capacity());
    }
    if (m_model.isPaused()) {
        status += tr("; paused, %1 not shown yet").arg(lines(m_model.waitingLines()));
    }
    m_status->setText(status);
}

void LineMonitorWindow::copyLines() {
    std::vector<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    // The selection lists its rows in no promised order; sorting puts the copied lines oldest
    // first, as the table shows them.
    std::sort(rows.begin(), rows.end());
    // With nothing selected, every row of the table is copied. While paused, that leaves out the
    // lines still waiting.
    if (rows.empty()) {
        for (int r = 0; r < m_model.rowCount(); ++r) {
            rows.push_back(r);
        }
    }
    std::vector<const TrafficLine*> lines;
    for (const int r : rows) {
        // A row whose line the log has dropped since the last refresh gives null and is skipped,
        // so fewer lines than selected rows may be copied.
        if (const TrafficLine* line = m_model.line(r)) {
            lines.push_back(line);
        }
    }
    QGuiApplication::clipboard()->setText(linesAsText(lines));
}

// Saves what the log keeps, including lines held back by a pause, whatever is selected; copyLines
// goes by the table's rows instead.
QString LineMonitorWindow::saveText(const QString& path) const {
    return saveFile(path, linesAsText(m_model.keptLines()).toUtf8());
}

QString LineMonitorWindow::saveCsv(const QString& path) const {
    return saveFile(path, linesAsCsv(m_model.keptLines()));
}

void LineMonitorWindow::askAndSave(Format format) {
    const bool text = format == Format::Text;
    const QString path = QFileDialog::getSaveFileName(
        this, text ? tr("Save Lines as Text") : tr("Save Lines as CSV"),
        text ? QStringLiteral("line-monitor.txt") : QStringLiteral("line-monitor.csv"),
        text ? tr("Text files (*.txt);;All files (*)") : tr("CSV files (*.csv);;All files (*)"));
    // An empty path means that the dialog was cancelled.
    if (path.isEmpty()) {
        return;
    }
    // The lines are collected only now, after the dialog has closed, so those that arrived while
    // it was open are saved too.
    const QString reason = text ? saveText(path) : saveCsv(path);
    if (reason.isEmpty()) {
        return;
    }
    QMessageBox box(this);
    box.setWindowTitle(QString::fromLatin1(kMessageTitle));
    box.setIcon(QMessageBox::Warning);
    box.setText(tr("The lines could not be saved."));
    box.setInformativeText(reason);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

// Going live refreshes the model at once, so lines recorded while the window was hidden appear
// without waiting for new traffic. A repeated show event changes nothing, as setLive ignores a
// state it already has.
void LineMonitorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_model.setLive(true);
}

// Stops the model's wait, so a hidden table takes in no lines. The log goes on filling, and the
// next show catches up from it.
void LineMonitorWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_model.setLive(false);
}

}  // namespace ornak
