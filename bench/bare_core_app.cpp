// The yardstick of ornak-cli's start-up: a program that makes a QCoreApplication and ends;
// with the word "ports", it first asks Qt for the serial ports, the work of "ornak-cli ports".
#include <QCoreApplication>
#include <QSerialPortInfo>
#include <cstring>

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "ports") == 0) {
        return QSerialPortInfo::availablePorts().isEmpty() && argc > 2 ? 1 : 0;
    }
    return 0;
}
