// Rows over the traffic log by sequence number, so that a row keeps its line while the ring
// moves on; texts are made when the view asks for them, for the rows it shows.

#include "ui/line_monitor/line_monitor_model.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <algorithm>

#include "protocol/frame_meaning.h"
#include "protocol/hex_text.h"

namespace ornak {

namespace {

// The table shows a run's first bytes, as many as the widest column holds; its tool tip, the
// copies and the saves have them all. Shaping a read reply's 351 characters for every painted
// row would cost the view more than it shows.
constexpr std::size_t kShownBytes = 64;

// Lines that say something went wrong: a run that is no reply, a time-out, a failure.
bool isTrouble(const TrafficLine& line) {
    switch (line.kind) {
        case TrafficKind::Received: {
            const std::size_t whole = line.length > line.bytes.size() ? line.length : 0;
            return describeFrame(line.bytes, FrameDirection::Received, {line.text, whole}).kind ==
                   FrameKind::NoReply;
        }
        case TrafficKind::Abandoned:
        case TrafficKind::TimedOut:
        case TrafficKind::Failed:
            return true;
        case TrafficKind::Sent:
        case TrafficKind::Started:
        case TrafficKind::Completed:
            return false;
    }
    return false;
}

}  // namespace

LineMonitorModel::LineMonitorModel(TrafficLog& log, const TrafficClock& clock, QObject* parent)
    : QAbstractTableModel(parent),
      m_log(log),
      m_clock(clock),
      m_shownFirst(log.firstSequence()),
      m_seenNext(log.firstSequence()) {
    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, &LineMonitorModel::lookAgain);
    // The listener runs on the writer's thread, before its line is filled: it only asks this
    // object's thread to start the wait.
    m_log.setGrowthListener([this] {
        QMetaObject::invokeMethod(this, &LineMonitorModel::onLogGrew, Qt::AutoConnection);
    });
}

LineMonitorModel::~LineMonitorModel() {
    m_log.setGrowthListener({});
}

int LineMonitorModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownCount;
}

int LineMonitorModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kTrafficColumnCount;
}

const TrafficLine* LineMonitorModel::line(int row) const {
    if (row < 0 || row >= m_shownCount) {
        return nullptr;
    }
    const std::uint64_t sequence = m_shownFirst + static_cast<std::uint64_t>(row);
    if (sequence < m_log.firstSequence() || sequence >= m_log.nextSequence()) {
        return nullptr;
    }
    return &m_log.at(static_cast<std::size_t>(sequence - m_log.firstSequence()));
}

QString LineMonitorModel::clockText(const TrafficLine& line) {
    return QDateTime::fromMSecsSinceEpoch(line.at.clockMs).toString(QStringLiteral("HH:mm:ss.zzz"));
}

QVariant LineMonitorModel::data(const QModelIndex& index, int role) const {
    const TrafficLine* shown = index.isValid() ? line(index.row()) : nullptr;
    if (!shown) {
        return {};
    }
    const auto column = static_cast<TrafficColumn>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            if (column == TrafficColumn::Bytes && shown->bytes.size() > kShownBytes) {
                return QString::fromStdString(hexText(shown->bytes.data(), kShownBytes)) +
                       QStringLiteral(" ...");
            }
            [[fallthrough]];
        case Qt::ToolTipRole:
            if (column == TrafficColumn::Clock) {
                return clockText(*shown);
            }
            return QString::fromStdString(columnText(*shown, column, {}));
        case Qt::TextAlignmentRole:
            // As a plain number, which every Qt 6 view reads.
            if (column == TrafficColumn::Time || column == TrafficColumn::Length) {
                return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
            }
            return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            if (column == TrafficColumn::Meaning && isTrouble(*shown)) {
                return QBrush(QColor(0xB0, 0x00, 0x20));
            }
            return {};
        default:
            return {};
    }
}

QVariant LineMonitorModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kTrafficColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (static_cast<TrafficColumn>(section)) {
        case TrafficColumn::Time:
            return tr("ms");
        case TrafficColumn::Clock:
            return tr("Clock");
        case TrafficColumn::Direction:
            return tr("Dir.");
        case TrafficColumn::Length:
            return tr("Length");
        case TrafficColumn::Meaning:
            return tr("Meaning");
        case TrafficColumn::Bytes:
            return tr("Bytes (hex)");
    }
    return {};
}

void LineMonitorModel::setLive(bool live) {
    if (live == isLive()) {
        return;
    }
    m_live = live;
    if (live) {
        refresh();
    } else {
        m_wait.stop();
    }
}

void LineMonitorModel::setPaused(bool paused) {
    if (paused == m_paused) {
        return;
    }
    m_paused = paused;
    if (!paused) {
        refresh();
    }
    emit shownChanged();
}

void LineMonitorModel::onLogGrew() {
    if (m_live && !m_wait.isActive()) {
        m_wait.start(kQuietMs);
    }
}

void LineMonitorModel::lookAgain() {
    if (m_log.nextSequence() == m_seenNext) {
        m_log.wakeOnNextLine();
        return;
    }
    // A command's lines come in a burst and its reply follows at once: the table waits until
    // the link has taken it, so the link never waits for the table's painting.
    const std::int64_t now = m_clock.now().sinceStartMs;
    if (!m_log.empty()) {
        const std::size_t oldest =
            m_seenNext > m_log.firstSequence()
                ? static_cast<std::size_t>(m_seenNext - m_log.firstSequence())
                : 0;
        const std::int64_t newestAge = now - m_log.at(m_log.size() - 1).at.sinceStartMs;
        const std::int64_t oldestAge = now - m_log.at(oldest).at.sinceStartMs;
        if (newestAge < kQuietMs && oldestAge < kLongestWaitMs) {
            const std::int64_t rest = std::min(kQuietMs - newestAge, kLongestWaitMs - oldestAge);
            m_wait.start(static_cast<int>(std::clamp<std::int64_t>(rest, 1, kLongestWaitMs)));
            return;
        }
    }
    refresh();
}

void LineMonitorModel::refresh() {
    const std::uint64_t first = m_log.firstSequence();
    const std::uint64_t next = m_log.nextSequence();
    const std::uint64_t shownEnd = m_shownFirst + static_cast<std::uint64_t>(m_shownCount);
    // New lines count as a change also while paused: the lines waiting to be shown changed.
    bool changed = next != m_seenNext;
    m_seenNext = next;
    if (m_live) {
        m_log.wakeOnNextLine();
    }
    if (m_shownCount > 0 && first >= shownEnd) {
        // Every shown line is gone (a long rest or a clear): start again from the log.
        beginResetModel();
        m_shownFirst = first;
        m_shownCount = static_cast<int>(m_paused ? 0 : next - first);
        endResetModel();
        emit shownChanged();
        return;
    }
    if (first > m_shownFirst) {
        const int gone = static_cast<int>(std::min<std::uint64_t>(
            first - m_shownFirst, static_cast<std::uint64_t>(m_shownCount)));
        if (gone > 0) {
            beginRemoveRows(QModelIndex(), 0, gone - 1);
            m_shownCount -= gone;
            m_shownFirst += static_cast<std::uint64_t>(gone);
            endRemoveRows();
            changed = true;
        }
        if (m_shownCount == 0) {
            m_shownFirst = first;
        }
    }
    const std::uint64_t end = m_shownFirst + static_cast<std::uint64_t>(m_shownCount);
    if (!m_paused && next > end) {
        const int added = static_cast<int>(next - end);
        beginInsertRows(QModelIndex(), m_shownCount, m_shownCount + added - 1);
        m_shownCount += added;
        endInsertRows();
        changed = true;
    }
    if (changed) {
        emit shownChanged();
    }
}

void LineMonitorModel::clear() {
    beginResetModel();
    m_log.clear();
    m_shownFirst = m_log.nextSequence();
    m_seenNext = m_shownFirst;
    m_shownCount = 0;
    endResetModel();
    emit shownChanged();
}

std::uint64_t LineMonitorModel::waitingLines() const {
    const std::uint64_t end = m_shownFirst + static_cast<std::uint64_t>(m_shownCount);
    const std::uint64_t next = m_log.nextSequence();
    return next > end ? next - end : 0;
}

}  // namespace ornak

namespace ornak {

std::vector<const TrafficLine*> LineMonitorModel::keptLines() const {
    std::vector<const TrafficLine*> lines;
    lines.reserve(m_log.size());
    for (std::size_t i = 0; i < m_log.size(); ++i) {
        lines.push_back(&m_log.at(i));
    }
    return lines;
}

}  // namespace ornak
