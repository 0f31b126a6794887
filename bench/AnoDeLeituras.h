// The document the chart benchmarks open: a year of readings eight minutes apart (65 536 of
// them), one channel, two decimals, values spread over 0 .. amplitude/100 in `unidade`.
#pragma once

#include <string>

#include "Coleta.h"
#include "FormatoData.h"

namespace dativa::bancada {

inline constexpr int kLeiturasDeUmAno = 65536;

inline COLETA AnoDeLeituras(const std::string& unidade, int amplitude, int32_t maxBruto) {
    COLETA c;
    c.TipoCanal1 = 0;
    c.NumCanais = 1;
    c.Intervalo = 480;
    c.CasasDecimais1 = 2;
    c.Titulo = "UM ANO";
    c.Unidade1 = unidade;
    c.DataInicial = CodificaData(2025, 1, 1);
    for (int i = 0; i < kLeiturasDeUmAno; ++i)
        c.Leituras.push_back(
            {(i * 7919 % amplitude) / 100.0, 0, c.DataInicial + i * 480.0 / 86400.0});
    c.NumLeituras = kLeiturasDeUmAno;
    c.DataFinal = c.Leituras.back().Momento;
    c.MinBruto1 = 0;
    c.MaxBruto1 = maxBruto;
    return c;
}

}  // namespace dativa::bancada
