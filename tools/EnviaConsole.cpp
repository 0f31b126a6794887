/*
 * Checks a parsed console request against the widths of the logger call it maps to, and sends it
 * only if every field fits. EnviaPedidoConsole first asks RecusaPedidoConsole. It then narrows
 * each field with casts that the check has made lossless, and calls the TDatalogger method for the
 * command. Both functions index the fields directly, so the request must have passed
 * InterpretaParametros's count check. Field 0, the device address, is cast to 32 bits without a
 * range check.
 */
#include "EnviaConsole.h"

#include <limits>

#include "Textos.h"
#include "device/Logger.h"

namespace dativa {

namespace {

constexpr int kForaDaFaixa = 228;
constexpr const char* kIncompativel =
    "O número de parâmetros é incompatível ao exigido pelo comando.";

// Each field must fit the parameter it goes into: a wider value would silently send another
// address or count than the one typed. The device address takes any 32-bit value.
bool Cabe(int64_t valor, int64_t maximo) {
    return valor >= 0 && valor <= maximo;
}

}  // namespace

// The lambda's pairs are (field index, largest value allowed). For example, ReadRAM "1,300,5" is
// refused because 300 exceeds 255.
std::string RecusaPedidoConsole(const PedidoConsole& p) {
    const auto& c = p.campos;
    constexpr int64_t B = std::numeric_limits<uint8_t>::max();
    constexpr int64_t W = std::numeric_limits<uint16_t>::max();
    auto cabem = [&](std::initializer_list<std::pair<std::size_t, int64_t>> campos) {
        for (auto [i, maximo] : campos)
            if (!Cabe(c[i], maximo)) return false;
        return true;
    };
    bool cabe = true;
    switch (p.comando) {
        case ComandoLogger::ReadE2PROMStatus:
            cabe = cabem({{1, W}});
            break;
        case ComandoLogger::ReadExtE2PROM:
        case ComandoLogger::ReadIntE2PROM:
            cabe = cabem({{1, W}, {2, B}});
            break;
        case ComandoLogger::ReadRAM:
        case ComandoLogger::WriteBitRAM:
            cabe = cabem({{1, B}, {2, B}});
            break;
        case ComandoLogger::WriteRAM:
            cabe = cabem({{1, B}, {2, W}});
            break;
        case ComandoLogger::WriteIntE2PROM:
            // NrWords must count the values given: any other count would write words nobody
            // typed, or drop some that were.
            if (c[2] != static_cast<int64_t>(c.size() - 3)) return kIncompativel;
            cabe = cabem({{1, W}});
            for (std::size_t i = 3; i < c.size(); ++i)
                cabe = cabe && Cabe(c[i], W);
            break;
        case ComandoLogger::Discovery:
        case ComandoLogger::Connect:
            cabe = cabem({{1, B}});
            break;
        // Only the device address is sent, and it needs no check.
        case ComandoLogger::Polling:
            break;
    }
    return cabe ? std::string{} : Texto(kForaDaFaixa);
}

EnvioConsole EnviaPedidoConsole(TDatalogger& l, const PedidoConsole& p) {
    if (std::string recusa = RecusaPedidoConsole(p); !recusa.empty()) return {0, recusa};
    const auto& c = p.campos;
    // A negative decimal address wraps: -1 becomes 4294967295.
    const auto dev = static_cast<uint32_t>(c[0]);
    auto b = [&](std::size_t i) { return static_cast<uint8_t>(c[i]); };
    auto w = [&](std::size_t i) { return static_cast<uint16_t>(c[i]); };
    switch (p.comando) {
        case ComandoLogger::ReadE2PROMStatus:
            return {l.bReadE2PROMStatus(dev, w(1)), {}};
        case ComandoLogger::ReadExtE2PROM:
            return {l.bReadExtE2PROM(dev, w(1), b(2)), {}};
        case ComandoLogger::ReadRAM:
            return {l.bReadRAM(dev, b(1), b(2)), {}};
        case ComandoLogger::WriteRAM:
            return {l.bWriteRAM(dev, b(1), w(2)), {}};
        case ComandoLogger::ReadIntE2PROM:
            return {l.bReadIntE2PROM(dev, w(1), b(2)), {}};
        case ComandoLogger::WriteIntE2PROM: {
            // Entries past the values given stay zero.
            TWordVector valores{};
            for (std::size_t i = 3; i < c.size(); ++i)
                valores[i - 3] = w(i);
            return {l.bWriteIntE2PROM(dev, w(1), b(2), valores), {}};
        }
        case ComandoLogger::WriteBitRAM:
            // Only the lowest bit of the fourth field is used, so 2 sends false and 3 sends true.
            return {l.bWriteBitRAM(dev, b(1), b(2), (c[3] & 1) != 0), {}};
        case ComandoLogger::Discovery:
            return {l.bDiscovery(dev, b(1)), {}};
        case ComandoLogger::Connect:
            return {l.bConnect(dev, b(1)), {}};
        case ComandoLogger::Polling:
            return {l.bPolling(dev), {}};
    }
    // A value outside the enum sends nothing and reports code 0 with no refusal.
    return {};
}

}  // namespace dativa
