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

// Empty when every value fits the parameter it goes into; else the message to show. Needs no
// logger, so a command line can be judged before the port is opened.
std::string RecusaPedidoConsole(const PedidoConsole& pedido);

// Sends the command, unless RecusaPedidoConsole refuses it.
EnvioConsole EnviaPedidoConsole(TDatalogger& logger, const PedidoConsole& pedido);

}  // namespace dativa
