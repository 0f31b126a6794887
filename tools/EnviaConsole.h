// Sending a console command line to the logger: each value must fit the parameter it goes
// into, or nothing is sent. Shared by the console window and `dativa send`.
#pragma once

#include <cstdint>
#include <string>

#include "ComandoConsole.h"

namespace dativa {

class TDatalogger;

struct EnvioConsole {
    uint8_t codigo = 0;  // the library's result of the send
    std::string recusa;  // not empty: refused before anything was sent
};

EnvioConsole EnviaPedidoConsole(TDatalogger& logger, const PedidoConsole& pedido);

}  // namespace dativa
