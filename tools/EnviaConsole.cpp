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

EnvioConsole EnviaPedidoConsole(TDatalogger& l, const PedidoConsole& p) {
    const auto& c = p.campos;
    constexpr int64_t B = std::numeric_limits<uint8_t>::max();
    constexpr int64_t W = std::numeric_limits<uint16_t>::max();
    auto cabem = [&](std::initializer_list<std::pair<std::size_t, int64_t>> campos) {
        for (auto [i, maximo] : campos)
            if (!Cabe(c[i], maximo)) return false;
        return true;
    };
    const auto dev = static_cast<uint32_t>(c[0]);
    auto b = [&](std::size_t i) { return static_cast<uint8_t>(c[i]); };
    auto w = [&](std::size_t i) { return static_cast<uint16_t>(c[i]); };
    const EnvioConsole foraDaFaixa{0, Texto(kForaDaFaixa)};
    switch (p.comando) {
        case ComandoLogger::ReadE2PROMStatus:
            if (!cabem({{1, W}})) return foraDaFaixa;
            return {l.bReadE2PROMStatus(dev, w(1)), {}};
        case ComandoLogger::ReadExtE2PROM:
            if (!cabem({{1, W}, {2, B}})) return foraDaFaixa;
            return {l.bReadExtE2PROM(dev, w(1), b(2)), {}};
        case ComandoLogger::ReadRAM:
            if (!cabem({{1, B}, {2, B}})) return foraDaFaixa;
            return {l.bReadRAM(dev, b(1), b(2)), {}};
        case ComandoLogger::WriteRAM:
            if (!cabem({{1, B}, {2, W}})) return foraDaFaixa;
            return {l.bWriteRAM(dev, b(1), w(2)), {}};
        case ComandoLogger::ReadIntE2PROM:
            if (!cabem({{1, W}, {2, B}})) return foraDaFaixa;
            return {l.bReadIntE2PROM(dev, w(1), b(2)), {}};
        case ComandoLogger::WriteIntE2PROM: {
            // NrWords must count the values given: any other count would write words nobody
            // typed, or drop some that were.
            if (c[2] != static_cast<int64_t>(c.size() - 3)) return {0, kIncompativel};
            if (!cabem({{1, W}})) return foraDaFaixa;
            TWordVector valores{};
            for (std::size_t i = 3; i < c.size(); ++i) {
                if (!Cabe(c[i], W)) return foraDaFaixa;
                valores[i - 3] = w(i);
            }
            return {l.bWriteIntE2PROM(dev, w(1), b(2), valores), {}};
        }
        case ComandoLogger::WriteBitRAM:
            if (!cabem({{1, B}, {2, B}})) return foraDaFaixa;
            return {l.bWriteBitRAM(dev, b(1), b(2), (c[3] & 1) != 0), {}};
        case ComandoLogger::Discovery:
            if (!cabem({{1, B}})) return foraDaFaixa;
            return {l.bDiscovery(dev, b(1)), {}};
        case ComandoLogger::Connect:
            if (!cabem({{1, B}})) return foraDaFaixa;
            return {l.bConnect(dev, b(1)), {}};
        case ComandoLogger::Polling:
            return {l.bPolling(dev), {}};
    }
    return {};
}

}  // namespace dativa
