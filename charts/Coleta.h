// The acquisition document: one set of readings and how they were taken.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FormatoData.h"
#include "SerieTempo.h"

namespace dativa {

struct LEITURA {
    double Valor1 = 0;  // engineering value of channel 1
    double Valor2 = 0;  // of channel 2; 0 when absent
    DataHora Momento = 0;
};

// Alarm limits of one channel, in engineering units; either may be missing.
struct LimitesAlarme {
    std::optional<double> superior;
    std::optional<double> inferior;
    bool operator==(const LimitesAlarme&) const = default;
};

// Where a document's limits came from: the logger's active alarms at the collection, or the
// user.
enum class OrigemLimites { Nenhuma, Logger, Usuario };

// What a document carries beyond the chart file's fixed lines. A document made before any of
// it existed has it all at its defaults, and its file is written as it always was.
struct ComplementoColeta {
    std::array<LimitesAlarme, 2> limites;  // channel 1, channel 2
    OrigemLimites origem = OrigemLimites::Nenhuma;
    double energiaAtivacao = kEnergiaAtivacaoPadrao;  // kJ/mol, for the mean kinetic temperature
    // The logger's clock minus the computer's at the collection, in seconds.
    std::optional<int64_t> diferencaRelogio;
    bool operator==(const ComplementoColeta&) const = default;
};

struct COLETA {
    int32_t TipoCanal1 = -1;  // input type, -1 = channel absent
    int32_t TipoCanal2 = -1;
    int32_t NumCanais = 0;  // 1: one channel on the left axis; 2+: both; 0: nothing drawn
    double Intervalo = 0;   // seconds
    int32_t DivisorIntervalo = 1;
    int32_t TipoAquisicao1 = 0;
    int32_t TipoAquisicao2 = 0;
    int32_t CasasDecimais1 = 0;
    int32_t CasasDecimais2 = 0;
    int32_t Offset1 = 0;
    int32_t Offset2 = 0;
    uint16_t FatorEscala = 1;
    DataHora DataInicial = 0;
    DataHora DataFinal = 0;
    DataHora MomentoColeta = 0;
    int32_t MinBruto1 = 16383;
    int32_t MaxBruto1 = 0;
    int32_t MinBruto2 = 16383;
    int32_t MaxBruto2 = 0;
    int32_t TotalAquisicoes = 0;
    int32_t CapacidadeMemoria = 0;
    int32_t NumLeituras = 0;  // always Leituras.size()
    int32_t NumeroSerie = 0;
    int32_t Reservado = 0;
    int32_t VersaoFirmware = 0;
    int32_t MarcaFormato = 0;
    std::string Titulo;  // UTF-8 inside the program; Windows-1252 in files
    std::string NomeCanal1;
    std::string NomeCanal2;
    std::string Unidade1;
    std::string Unidade2;
    std::vector<LEITURA> Leituras;  // acquisition order, ascending time
    ComplementoColeta Complemento;  // kept after the chart file's fixed lines
};

// Engineering value of a raw count: 10^(-casas) x (r x fator), the product taken as a signed
// 32-bit integer first.
double ValorEngenharia(int32_t bruto, uint16_t fator, int32_t casas);

// Value-axis bounds in engineering units.
struct Limites {
    double minimo = 0;
    double maximo = 0;
};
// A channel's raw bounds with its own decimals and the common scale factor.
Limites LimitesCanal1(const COLETA& coleta);
Limites LimitesCanal2(const COLETA& coleta);
// Bounds that hold both channels: the smaller minimum and the larger maximum.
Limites LimitesComuns(const COLETA& coleta);

}  // namespace dativa
