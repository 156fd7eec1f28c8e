// The main window's own costs, on the offscreen platform:
//  - start-up to the shown window (construct frmMainConfig, show it, run events until it is
//    exposed), as a ratio to a bare window of as many plain widgets, built in the same run;
//  - each bulk command: a click of each of the ten "(all)" buttons and of "ChangeAll", with the
//    events it leaves (repaints) processed;
//  - applying a read to the window as the link applies it, events included;
//  - opening a configuration file as "Open..." does (read, shown, the recent files stored),
//    events included, alternating between two files that differ in every field.
// Every timed command changes all 64 rows: before it, untimed, the rows are put in the opposite
// state (the partner button, another common delay, another read).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/qsettings_store.h"
#include "platform/qt_serial_port.h"
#include "protocol/unpack.h"
#include "ui/files/document_session.h"
#include "ui/main_window/frm_main_config.h"

namespace {

using namespace ornak;
using Clock = std::chrono::steady_clock;

constexpr int kExposeTimeoutMs = 5000;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs events until the widget's window is exposed; false when it never is.
bool showAndWaitExposed(QWidget& widget) {
    widget.show();
    const QDeadlineTimer deadline(kExposeTimeoutMs);
    while (!(widget.windowHandle() && widget.windowHandle()->isExposed())) {
        if (deadline.hasExpired()) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// The real adapters, on a settings file of their own; the port stays closed.
struct Editor {
    QTemporaryDir dir;
    QSettingsStore store{dir.filePath(QStringLiteral("ORNAK-01.conf"))};
    QtSerialPort port{store};
};

// A top-level window with count plain children, labels and empty widgets in turn, in a grid.
std::unique_ptr<QWidget> bareWindow(int count) {
    auto window = std::make_unique<QWidget>();
    window->resize(964, 817);
    constexpr int kColumns = 24;
    for (int i = 0; i < count; ++i) {
        QWidget* child = i % 2 == 0 ? new QLabel(QStringLiteral("Label"), window.get())
                                    : new QWidget(window.get());
        child->setGeometry((i % kColumns) * 40, (i / kColumns) * 20, 38, 18);
    }
    return window;
}

void BM_StartupToShownWindow(benchmark::State& state) {
    Editor editor;
    int widgets = 0;
    {
        // Warm-up: fonts, style and platform are set up once per process, for either window.
        frmMainConfig window(editor.port, editor.store);
        showAndWaitExposed(window);
        widgets = static_cast<int>(window.findChildren<QWidget*>().size());
        showAndWaitExposed(*bareWindow(widgets));
    }
    double windowSeconds = 0;
    double constructSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        auto window = std::make_unique<frmMainConfig>(editor.port, editor.store);
        constructSeconds += secondsSince(start);
        const bool shown = showAndWaitExposed(*window);
        const double seconds = secondsSince(start);

        start = Clock::now();
        std::unique_ptr<QWidget> bare = bareWindow(widgets);
        const bool bareShown = showAndWaitExposed(*bare);
        bareSeconds += secondsSince(start);
        if (!shown || !bareShown) {
            state.SkipWithError("a window was never exposed");
            return;
        }
        windowSeconds += seconds;
        state.SetIterationTime(seconds);
        window.reset();
        bare.reset();
        QApplication::processEvents();
    }
    state.counters["widgets"] = widgets;
    // Of the window's time: construction (controls, lists, load) and the rest (show, expose).
    state.counters["construct_ms"] =
        benchmark::Counter(constructSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["bare_ms"] =
        benchmark::Counter(bareSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = windowSeconds / bareSeconds;
}
BENCHMARK(BM_StartupToShownWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// One shown window for the commands, built on first use and dropped before the application.
struct SharedWindow {
    Editor editor;
    frmMainConfig window{editor.port, editor.store};
};
std::unique_ptr<SharedWindow> g_shared;

frmMainConfig& sharedWindow() {
    if (!g_shared) {
        g_shared = std::make_unique<SharedWindow>();
        showAndWaitExposed(g_shared->window);
    }
    return g_shared->window;
}

// Runs the events an action left, and those that these leave in turn (a repaint asked for by
// updates given back once the event loop ran), so that no work of the action is left over for
// the next one's untimed preparation.
void runLeftEvents() {
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
    }
}

// Times action() with the events it leaves; prepare() runs untimed before each one.
void timeWithEvents(benchmark::State& state, const std::function<void()>& prepare,
                    const std::function<void()>& action) {
    for (auto _ : state) {
        prepare();
        runLeftEvents();
        const Clock::time_point start = Clock::now();
        action();
        runLeftEvents();
        state.SetIterationTime(secondsSince(start));
    }
}

QPushButton* button(const char* name) {
    return sharedWindow().findChild<QPushButton*>(QString::fromLatin1(name));
}

// Each "(all)" button with the one that undoes it.
struct BulkCase {
    const char* button;
    const char* partner;
};
constexpr BulkCase kBulkCases[] = {
    {"alarm_btn", "indicator_btn"}, {"indicator_btn", "alarm_btn"}, {"NO_btn", "NC_btn"},
    {"NC_btn", "NO_btn"},           {"manual_btn", "auto_btn"},     {"auto_btn", "manual_btn"},
    {"Buzzer_btn", "Bell_btn"},     {"Bell_btn", "Buzzer_btn"},     {"bothnon_btn", "bothall_btn"},
    {"bothall_btn", "bothnon_btn"},
};

void BM_BulkCommand(benchmark::State& state, BulkCase bulk) {
    QPushButton* target = button(bulk.button);
    QPushButton* partner = button(bulk.partner);
    if (!target || !partner) {
        state.SkipWithError("no such button");
        return;
    }
    timeWithEvents(
        state, [partner] { partner->click(); }, [target] { target->click(); });
}

void BM_ChangeAll(benchmark::State& state) {
    auto* common = sharedWindow().findChild<QComboBox*>(QStringLiteral("cbbFaultDelayTime"));
    QPushButton* changeAll = button("TimeAllChange");
    if (!common || !changeAll) {
        state.SkipWithError("no common delay or ChangeAll");
        return;
    }
    int next = 0;
    timeWithEvents(
        state, [&] { common->setCurrentIndex(next = (next + 5) % 13); },
        [changeAll] { changeAll->click(); });
}
BENCHMARK(BM_ChangeAll)->UseManualTime()->Unit(benchmark::kMillisecond);

// R1..R113 of a panel with a new configuration, and one that differs in every field the window
// shows: all inputs "NC", "AUTO", "BELL", "BOTH" and every other one an indicator, auto
// acknowledge and ringback on, 1000 ms, 64 points, every delay 2.4.
ReadData newPanelData() {
    ReadData r{};
    for (int k = 1; k <= 40; ++k) {
        r[k - 1] = 0xFF;
    }
    r[40] = 0xF0;
    r[41] = 1;
    r[42] = 25;
    r[43] = 16;
    r[44] = 0xF0;
    r[110] = 1;
    return r;
}

ReadData changedPanelData() {
    ReadData r{};
    for (int k = 33; k <= 40; ++k) {
        r[k - 1] = 0x55;
    }
    r[40] = 0x0F;
    r[41] = 200;
    r[42] = 100;
    r[43] = 64;
    r[44] = 0xF0;
    for (int k = 46; k <= 109; ++k) {
        r[k - 1] = 12;
    }
    r[109] = 1;
    r[110] = 90;
    return r;
}

void BM_ApplyRead(benchmark::State& state) {
    frmMainConfig& window = sharedWindow();
    const ReadData datas[2] = {changedPanelData(), newPanelData()};
    int next = 0;
    double unpackSeconds = 0;
    for (auto _ : state) {
        const ReadData& data = datas[next];
        next = 1 - next;
        runLeftEvents();
        const Clock::time_point start = Clock::now();
        window.applyRead(static_cast<std::uint8_t>(next + 1), data);
        unpackSeconds += secondsSince(start);
        runLeftEvents();
        state.SetIterationTime(secondsSince(start));
    }
    // Of the time: the read applied to the model and shown in the controls; the rest is the
    // repaint that follows.
    state.counters["unpack_ms"] =
        benchmark::Counter(unpackSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ApplyRead)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenFile(benchmark::State& state) {
    frmMainConfig& window = sharedWindow();
    QTemporaryDir dir;
    const QString paths[2] = {dir.filePath(QStringLiteral("changed.ornak")),
                              dir.filePath(QStringLiteral("new.ornak"))};
    window.applyRead(1, changedPanelData());
    bool saved = window.session().saveAs(paths[0]);
    window.applyRead(2, newPanelData());
    saved = window.session().saveAs(paths[1]) && saved;
    if (!saved) {
        state.SkipWithError("the files could not be saved");
        return;
    }
    int next = 0;
    for (auto _ : state) {
        const QString& path = paths[next];
        next = 1 - next;
        runLeftEvents();
        const Clock::time_point start = Clock::now();
        if (!window.session().open(path)) {
            state.SkipWithError("the file did not open");
            return;
        }
        runLeftEvents();
        state.SetIterationTime(secondsSince(start));
    }
}
BENCHMARK(BM_OpenFile)->UseManualTime()->Unit(benchmark::kMillisecond);

// The offscreen platform warns on every top-level window it shows; that is no finding here.
QtMessageHandler g_defaultHandler = nullptr;
void dropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.contains(QLatin1String("propagateSizeHints"))) {
        g_defaultHandler(type, context, text);
    }
}

}  // namespace

int main(int argc, char** argv) {
    g_defaultHandler = qInstallMessageHandler(dropPlatformNotes);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORNAK-01"));
    for (const BulkCase& bulk : kBulkCases) {
        benchmark::RegisterBenchmark((std::string("BM_BulkCommand/") + bulk.button).c_str(),
                                     BM_BulkCommand, bulk)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_shared.reset();
    return 0;
}
