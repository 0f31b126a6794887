// The diagnostic console's command line: one of the ten logger commands with its parameters
// typed as comma-separated integers, checked before anything is sent. Shared by the console
// window and `dativa send`.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dativa {

// In the console's order.
enum class ComandoLogger {
    ReadE2PROMStatus,
    ReadExtE2PROM,
    ReadRAM,
    WriteRAM,
    ReadIntE2PROM,
    WriteIntE2PROM,
    WriteBitRAM,
    Discovery,
    Connect,
    Polling,
};

inline constexpr std::array<const char*, 10> NOMES_COMANDOS = {
    "bReadE2PROMStatus", "bReadExtE2PROM", "bReadRAM",   "bWriteRAM", "bReadIntE2PROM",
    "bWriteIntE2PROM",   "bWriteBitRAM",   "bDiscovery", "bConnect",  "bPolling"};

// Most fields the console takes.
inline constexpr std::size_t MAXIMO_CAMPOS = 18;

std::optional<ComandoLogger> ComandoPorNome(std::string_view nome);

// An integer as the console reads it: decimal with an optional sign, or hexadecimal after "$"
// (or "0x"), blanks around it allowed, within 32 bits. Hexadecimal covers the whole unsigned
// range (an address like $FFFFFFFF).
std::optional<int64_t> TextoParaInteiro(std::string_view texto);

struct PedidoConsole {
    ComandoLogger comando;
    std::vector<int64_t> campos;  // in the order the command takes them
};

// Splits the parameter text at each "," and checks the fields. On refusal, `erro` holds the
// message to show and nothing may be sent.
struct Interpretacao {
    std::optional<PedidoConsole> pedido;
    std::string erro;
};
Interpretacao InterpretaParametros(ComandoLogger comando, const std::string& texto);

}  // namespace dativa
