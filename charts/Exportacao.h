// The texts of a chart's companion windows and of its text export: the list of readings, the
// information summary, and the export file that joins them. Lines are UTF-8; the export file
// is Windows-1252 with CR LF line ends. Labels come from the text table, so they follow the
// active language.
#pragma once

#include <string>
#include <vector>

#include "Coleta.h"

namespace dativa {

// Text of an interval in seconds: 5400 gives "  1h 30min", 90 "  1min 30s", 0 "".
std::string Formata_Intervalo(double segundos);

// The list window's column header.
std::string CabecalhoLista(const COLETA& coleta);
// The list window's line of reading j (from 0): record number, time, date and the channel
// values. The chart's series are the readings: channel 1's series shows Valor1 (Valor2 when
// only channel 2 is present), channel 2's series Valor2.
std::string LinhaLeitura(const COLETA& coleta, size_t j);
// Header, then one line per reading.
std::vector<std::string> LinhasLista(const COLETA& coleta);

// The line under the printed list's title: "Título: TANQUE 3   Número de Série: 00180052
// Unidade: ºC", with both units, "ºC / bar", for two channels.
std::string CabecalhoImpressaoLista(const COLETA& coleta);

// The information window's lines, in order.
std::vector<std::string> LinhasInformacao(const COLETA& coleta);

// Readings first to last (from 1) in the visible time range of the chart: the first reading at
// or after the axis minimum and the last at or before its maximum, to the second. A range that
// holds no reading gives first > last.
struct FaixaLeituras {
    size_t primeira = 1;
    size_t ultima = 0;
};
FaixaLeituras FaixaVisivel(const COLETA& coleta, DataHora minimoEixo, DataHora maximoEixo);

// The export file's bytes: the information lines, a blank line, the list's title, the export
// column header and the list lines of readings first to last (from 1; a range beyond the
// readings is cut to them).
std::string TextoExportacao(const COLETA& coleta, size_t primeira, size_t ultima);

// Writes the export file (Grava_Arquivo_Exportar). A previous file is replaced only once the
// new one is complete; on failure it stays as it was, the warning "Erro na gravação do
// arquivo" is shown and the result is false.
bool GravaArquivoExportar(const COLETA& coleta, const std::string& caminho, size_t primeira,
                          size_t ultima);

}  // namespace dativa
