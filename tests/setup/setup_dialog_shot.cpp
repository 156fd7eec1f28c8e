// setup-dialog-shot: a picture of the Communication Setup dialog with its list of serial ports,
// for the documentation. Lists the ports this machine has plus three USB adapters made up for
// the picture (a machine without adapters would show a bare list), one of them chosen.
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" env QT_QPA_PLATFORM=xcb
//       build/dev/tests/setup/setup-dialog-shot docs/setup-dialog.png   (one command line)

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

#include "fake_port_sources.h"
#include "memory_settings_store.h"
#include "platform/link_directory.h"
#include "platform/qt_port_enumerator.h"
#include "ui/setup/frm_setup.h"

namespace {

constexpr int kPaintWaitMs = 800;
const char* const kFtdiById = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3ZXY-if00-port0";

// The machine's own ports and links, and the made-up adapters beside them.
class ShotSources : public ornak::PortEnumerator, public ornak::DeviceLinkSource {
public:
    std::vector<ornak::PortInfo> ports() const override {
        std::vector<ornak::PortInfo> ports = m_system.ports();
        ports.push_back(
            {"ttyUSB0", "/dev/ttyUSB0", "FT232R USB UART", "FTDI", "A10K3ZXY", 0x0403, 0x6001});
        ports.push_back({"ttyUSB1", "/dev/ttyUSB1", "USB2.0-Serial", "1a86", "", 0x1a86, 0x7523});
        ports.push_back(
            {"ttyACM0", "/dev/ttyACM0", "RS485 Bridge", "Microchip", "0001", 0x04d8, 0x000a});
        return ports;
    }
    std::vector<ornak::DeviceLink> links() const override {
        std::vector<ornak::DeviceLink> links = m_links.links();
        links.push_back({kFtdiById, "../../ttyUSB0"});
        links.push_back(
            {"/dev/serial/by-id/usb-Microchip_RS485_Bridge_0001-if00", "../../ttyACM0"});
        return links;
    }

private:
    ornak::QtPortEnumerator m_system;
    ornak::LinkDirectory m_links;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: setup-dialog-shot OUTPUT.png\n");
        return 2;
    }
    ornak::testing::MemorySettingsStore store;
    // Port 1 is the built-in /dev/ttyS0; the FTDI adapter is chosen to become port 1.
    store.setValue("Setting", "Comm Port", "1");
    ShotSources sources;
    ornak::frmSetup dialog(store, ornak::PortSources{&sources, &sources});
    dialog.show();
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lstPorts"));
    for (int row = 0; list && row < list->topLevelItemCount(); ++row) {
        if (list->topLevelItem(row)->text(1) == QLatin1String("/dev/ttyUSB0")) {
            list->setCurrentItem(list->topLevelItem(row));
        }
    }
    int status = 1;
    QTimer::singleShot(kPaintWaitMs, &dialog, [&] {
        status = dialog.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        app.quit();
    });
    QApplication::exec();
    return status;
}
