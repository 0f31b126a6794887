// What the configuration dialogs of a Tessel hold, without the windows: the values of their
// controls, filling them from the device record, and the rules that change one control when
// another changes (the Aquaval's derived scale factor and decimal places, the rescaling of the
// alarm values). The dialogs and `dativa configure` are thin wiring over this.
//
// Two models are configured: the Aquaval (model 1, a flow logger whose scale factor and
// decimal places follow from its unit and interval) and the Counter (model 2, free unit, scale
// factor, decimal places, interval and alarms).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "FormatoData.h"
#include "device/Logger.h"

namespace dativa {

// The logger's own codes for the start and end conditions.
inline constexpr uint8_t kInicioImediato = 1;
inline constexpr uint8_t kInicioData = 8;
inline constexpr uint8_t kFimMemoriaCheia = 1;
inline constexpr uint8_t kFimMemoriaCircular = 2;
inline constexpr uint8_t kFimNumeroAquisicoes = 4;
inline constexpr uint8_t kFimData = 8;

// The Aquaval's interval list, in minutes.
inline constexpr std::array<int, 8> kMinutosIntervalo = {1, 2, 3, 4, 5, 15, 30, 60};
// The longest interval a logger keeps: the record reads anything longer as this.
inline constexpr int kIntervaloMaximo = 64800;
// Characters of the title and of the unit in the logger.
inline constexpr int kCaracteresTitulo = 16;
inline constexpr int kCaracteresUnidade = 8;

struct ConfiguracaoTessel {
    std::string titulo;
    int tipoSensor = 0;       // 0 "PNP/Tensão", 1 "NPN", 2 "Contato Seco"
    std::string unidade;      // Aquaval: one of UnidadesAquaval(), or empty when none matches
    std::string fatorEscala;  // the text of the scale factor edit
    int casasDecimais = -1;   // 0..7; -1 none selected
    int itemIntervalo = -1;   // Aquaval: index into kMinutosIntervalo; -1 none selected
    std::string intervalo = "00:00:00";  // Counter: "hh:nn:ss"

    uint8_t modoInicio = kInicioImediato;
    std::string dataInicio;     // "dd/mm/yyyy"
    std::string horarioInicio;  // "hh:nn:ss"
    uint8_t modoFim = kFimMemoriaCheia;
    std::string nrAquisicoes = "0";
    std::string dataFinal;
    std::string horarioFinal;

    // Counter only: the alarms in engineering units.
    bool alarmeInferiorAtivo = false;
    std::string alarmeInferior;
    bool alarmeSuperiorAtivo = false;
    std::string alarmeSuperior;

    // What the alarm values were last written with, so that a change of the decimal places or
    // of the scale factor keeps the raw thresholds they stand for.
    int casasAnteriores = -1;
    std::string fatorAnterior;
};

// A whole number as typed: blanks around and a sign allowed. Too many digits for 64 bits is
// still a number, only out of any range: it reads as a very large one.
std::optional<long long> InteiroDigitado(const std::string& texto);

// The Aquaval's unit items: "l/h" and "m³/h" as the text table has them.
std::array<std::string, 2> UnidadesAquaval();
// The Counter's unit item: "Pulsos".
std::string UnidadeCounter();

// Fill the dialog from the record as the dialog's loading does: the stored scale factor and
// decimal places are shown as they are, never derived. A start or end condition the dialog
// does not offer shows as the first of its group.
ConfiguracaoTessel CarregaAquaval(const TDatalogger& logger);
ConfiguracaoTessel CarregaCounter(const TDatalogger& logger);

// The start and end radio buttons. Choosing a date fills date and time with `agora`; choosing
// "Após" shows the logger's stored count when its end condition is a count.
void EscolheInicio(ConfiguracaoTessel& c, uint8_t modo, DataHora agora);
void EscolheFim(ConfiguracaoTessel& c, uint8_t modo, const TDatalogger& logger, DataHora agora);

// Acquisitions the memory holds: (memory size in words - 3) div words per acquisition.
uint32_t CapacidadeMemoria(const TDatalogger& logger);

// Aquaval: the scale factor and decimal places for the chosen unit and interval, so that a
// count per interval becomes a rate per hour at 100 litres per count. Nothing changes when no
// interval is selected; with no unit selected the "m³/h" rule applies. The alarm values are
// not rescaled.
void DerivaFatorECasas(ConfiguracaoTessel& c);

// Counter: a new number of decimal places. The alarm values are rescaled so that they keep
// their raw thresholds, and are written with the new number of decimals.
void MudaCasasDecimais(ConfiguracaoTessel& c, int casas);
// Counter: a new scale factor text; the alarm values are rescaled likewise. An empty or zero
// (or negative) factor changes only the text.
void MudaFatorEscala(ConfiguracaoTessel& c, const std::string& fator);
// The text an emptied alarm value becomes at once: 0 with the decimal places.
std::string AlarmeVazio(const ConfiguracaoTessel& c);

}  // namespace dativa
