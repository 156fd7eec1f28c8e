#pragma once
// The line monitor's table: the lines of a traffic log as rows (time, clock, direction, length,
// meaning, bytes), oldest first. The log fills at the link's pace; the table takes the new
// lines in while it is live (its window shown), once the traffic has rested for a moment, or
// once a line has waited a second while the traffic goes on. The link waits for nothing of
// this: a reply that comes right after a command is taken while the table still rests, and the
// table and its painting catch up while the link shows its box. Nothing runs while no line
// comes: the log's first new line starts a single-shot wait, and the table looks again only
// while lines are waiting. Paused, the table shows no new lines but the log keeps them, and they
// appear on resuming; lines the log has dropped (it keeps the last 10,000) leave the table's top.

#include <QAbstractTableModel>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "monitor/traffic_clock.h"
#include "monitor/traffic_log.h"
#include "monitor/traffic_text.h"

namespace ornak {

class LineMonitorModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // New lines are taken in once the newest is kQuietMs old, or once the oldest of them is
    // kLongestWaitMs old.
    static constexpr int kQuietMs = 100;
    static constexpr int kLongestWaitMs = 1000;

    // The log must outlive the model; clock is the one that stamps its lines. The model is the
    // log's growth listener (one at a time) until it goes.
    explicit LineMonitorModel(TrafficLog& log,
                              const TrafficClock& clock = SystemTrafficClock::editorClock(),
                              QObject* parent = nullptr);
    ~LineMonitorModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Live: the table follows the log as it grows; otherwise it rests and catches up at once
    // when made live again.
    void setLive(bool live);
    bool isLive() const { return m_live; }
    // Whether the table is waiting to take new lines in (a single-shot wait is under way).
    bool isWaiting() const { return m_wait.isActive(); }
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
    // The log's first line since the table last looked: the wait for the traffic to rest begins.
    void onLogGrew();
    // At the end of a wait: refreshes when the traffic rested or waited long enough, else waits
    // for the rest of that time.
    void lookAgain();

    TrafficLog& m_log;
    const TrafficClock& m_clock;
    QTimer m_wait;
    bool m_live = false;
    bool m_paused = false;
    std::uint64_t m_shownFirst = 0;  // sequence number of row 0
    int m_shownCount = 0;
    std::uint64_t m_seenNext = 0;  // the log's next sequence number at the last refresh
};

}  // namespace ornak
