#pragma once
// A serial port for window tests: records what the link writes, opens or fails as told, and
// announces bytes that a test puts on the line with the signal the window listens to.

#include <string>
#include <utility>
#include <vector>

#include "platform/notifying_serial_port.h"

namespace ornak::testing {

class FakeSerialPort : public NotifyingSerialPort {
    Q_OBJECT

public:
    PortStatus openResult = PortStatus::success();
    std::vector<Bytes> written;
    std::vector<std::int16_t> numbersSet;
    int opens = 0;

    // The panel sends these bytes: they wait in the port and the arrival is announced.
    void deliver(Bytes bytes) {
        m_waiting.insert(m_waiting.end(), bytes.begin(), bytes.end());
        emit bytesArrived();
    }

    bool isOpen() const override { return m_open; }
    void setPortNumber(std::int16_t number) override {
        if (!m_open) {
            m_number = number;
            numbersSet.push_back(number);
        }
    }
    std::int16_t portNumber() const override { return m_number; }
    PortStatus open() override {
        ++opens;
        m_open = openResult.ok;
        return openResult;
    }
    PortStatus write(const Bytes& frame) override {
        written.push_back(frame);
        return PortStatus::success();
    }
    PortStatus drain() override { return PortStatus::success(); }
    Bytes takeInput() override { return std::exchange(m_waiting, {}); }

private:
    bool m_open = false;
    std::int16_t m_number = 1;
    Bytes m_waiting;
};

}  // namespace ornak::testing
