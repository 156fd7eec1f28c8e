#pragma once
// The line monitor's table: the lines of a traffic log as rows (time, clock, direction, length,
// meaning, bytes), oldest first. The log fills at the link's pace; the table takes the new
// lines in at most ten times a second while it is live (its window shown), so a busy link never
// waits for the view. Paused, it shows no new lines but the log keeps them, and they appear on
// resuming; lines the log has dropped (it keeps the last 10,000) leave the table's top.

#include <QAbstractTableModel>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "monitor/traffic_log.h"
#include "monitor/traffic_text.h"

namespace ornak {

class LineMonitorModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kRefreshMs = 100;

    // The log must outlive the model.
    explicit LineMonitorModel(TrafficLog& log, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Live: the table follows the log on its timer; otherwise it rests and catches up at once
    // when made live again.
    void setLive(bool live);
    bool isLive() const { return m_timer.isActive(); }
    void setPaused(bool paused);
    bool isPaused() const { return m_paused; }

    // Takes in what the log holds now: drops the rows whose lines are gone and, unless paused,
    // adds the new lines.
    void refresh();
    // Forgets every line, in the log as well.
    void clear();

    // The line shown in a row; null when the log dropped it since the last refresh.
    const TrafficLine* line(int row) const;
    // Lines in the log that the table does not show yet (while paused).
    std::uint64_t waitingLines() const;
    // Every line the log keeps, shown or not, oldest first.
    std::vector<const TrafficLine*> keptLines() const;
    const TrafficLog& log() const { return m_log; }

    // "14:03:22.123" in local time, as the clock column shows it.
    static QString clockText(const TrafficLine& line);

signals:
    // After every refresh that found new lines or changed the rows, and after a pause, resume
    // or clear.
    void shownChanged();

private:
    TrafficLog& m_log;
    QTimer m_timer;
    bool m_paused = false;
    std::uint64_t m_shownFirst = 0;  // sequence number of row 0
    int m_shownCount = 0;
    std::uint64_t m_seenNext = 0;  // the log's next sequence number at the last refresh
};

}  // namespace ornak
