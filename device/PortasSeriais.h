// The serial devices present on this computer, as a user would choose among them: USB-serial
// adapters (ttyUSB, ttyACM) and on-board UARTs that have hardware behind them (ttyS whose
// type is not "unknown"). Each comes with its stable name when the system gives one
// (/dev/serial/by-id/...), which stays the same however often and wherever the adapter is
// plugged, and with whether this user may open it now.
//
// Reads the two folders only; opens nothing. A folder that cannot be read gives no devices.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dativa {

struct PortaSerial {
    std::string nome;         // the by-id path when there is one, else the device path
    std::string dispositivo;  // "/dev/ttyUSB0"
    std::string driver;       // the kernel driver ("ftdi_sio", "cp210x", "serial8250"), or empty
    bool acessivel = false;   // this user may open it for reading and writing
};

// Sorted by device path. The roots are parameters so that tests can build a small tree.
std::vector<PortaSerial> ListaPortasSeriais(const std::filesystem::path& dev = "/dev",
                                            const std::filesystem::path& sys = "/sys");

}  // namespace dativa
