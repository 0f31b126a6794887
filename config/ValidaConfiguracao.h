// The checks the configuration dialogs run before anything is sent to the logger, in the
// dialogs' order. The first fault is shown as a warning (through the program's message
// function) and its field is returned: the one that gets the focus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ConfiguracaoTessel.h"

namespace dativa {

enum class Campo {
    FatorEscala,
    Intervalo,
    AlarmeInferior,
    AlarmeSuperior,
    DataInicio,
    HorarioInicio,
    NrAquisicoes,
    DataFinal,
    HorarioFinal,
};

// Warnings of our own, after the maker's entries of the text table: "Selecione o intervalo
// entre as aquisições." and "O intervalo entre as aquisições deve ser de no máximo 18:00:00.".
inline constexpr int kSemIntervalo = 286;
inline constexpr int kIntervaloLongo = 287;
inline constexpr int kDataForaDoRelogio = 393;

// nullopt when every field is valid. `agora` is the computer clock the start and end are
// compared with.
std::optional<Campo> ValidaAquaval(const ConfiguracaoTessel& c, const TDatalogger& logger,
                                   DataHora agora);
std::optional<Campo> ValidaCounter(const ConfiguracaoTessel& c, const TDatalogger& logger,
                                   DataHora agora);

// The interval the dialog holds, in seconds; nullopt when none is selected or the text is not
// an interval the logger keeps (1 s to 18:00:00).
std::optional<uint16_t> SegundosIntervaloAquaval(const ConfiguracaoTessel& c);
std::optional<uint16_t> SegundosIntervaloCounter(const ConfiguracaoTessel& c);

// The raw threshold an alarm value stands for: value ÷ (scale factor × 10^-decimals), rounded
// to the nearest integer (halves to even); nullopt when the value or the factor is not a
// number or the count falls outside 0..16383.
std::optional<uint16_t> AlarmeBruto(const std::string& valor, const std::string& fatorEscala,
                                    int casasDecimais);

}  // namespace dativa
