// What a series of timed readings means between its readings: the time each reading stands for,
// where the series has a gap, and the mean kinetic temperature. Shared by the program's
// summaries, the chart's drawing and the formula library, so that all three count alike.
#pragma once

#include <optional>

#include "FormatoData.h"

namespace dativa {

// Two readings further apart than this many intervals have a gap between them: readings are
// missing there, and nothing is known of what happened.
inline constexpr double kFatorLacuna = 1.5;
// The activation energy usual for medicines, kJ/mol, and the gas constant that goes with it,
// J/(mol K): their ratio is 10000 K.
inline constexpr double kEnergiaAtivacaoPadrao = 83.144;
inline constexpr double kConstanteGases = 8.3144;
inline constexpr double kZeroCelsius = 273.15;

// Whether readings at `a` and `b` (b after a) have a gap between them. With no interval known
// (0 or less) nothing counts as a gap.
bool Lacuna(DataHora a, DataHora b, double intervaloSegundos);

// Seconds a reading stands for: until the next reading when that comes without a gap, else one
// interval (the last reading, the one before a gap). With no interval known, every reading
// stands for one second, so that sums by time become sums by reading.
double SegundosDaLeitura(DataHora momento, std::optional<DataHora> proxima,
                         double intervaloSegundos);

// The mean kinetic temperature of readings in degrees Celsius, each weighted by the time it
// stands for: the temperature that, held constant, would age a product as much as the series
// did, for an activation energy in kJ/mol.
class TemperaturaCinetica {
public:
    explicit TemperaturaCinetica(double energiaAtivacao = kEnergiaAtivacaoPadrao);
    void Soma(double celsius, double segundos);
    // Nothing without weight, for a temperature at or below absolute zero or an energy that is
    // not positive.
    std::optional<double> Resultado() const;

private:
    double razao_;  // activation energy over the gas constant, kelvin
    // The weighted sum of exp(-razao/T), kept scaled by the largest exponent seen so far, so
    // that cold readings do not vanish below the smallest double.
    double expoente_ = 0;
    double soma_ = 0;
    double segundos_ = 0;
    bool invalida_ = false;
};

}  // namespace dativa
