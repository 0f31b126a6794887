// The chart's report as a PDF file, written without the print dialog: the logger's identity
// and configuration, the limits and their origin, the summary of the whole document (and of the
// visible range, when one is given), the chart, then the list of readings with its column
// header on every page. Every page has the report's header and "Página n de m". Texts follow
// the program's language; the page size follows the locale (A4, or Letter where the locale
// measures in inches).
#pragma once

#include <QPixmap>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "Coleta.h"

class QPageSize;

namespace dativa {

// The chart as a picture of the given size in pixels.
using ImagemGrafico = std::function<QPixmap(const QSize& tamanho)>;

QPageSize TamanhoPaginaDoLocale();

// Writes the report, replacing the file only once it is complete. False, with the warning
// "Erro na gravação do arquivo", when it cannot be written.
bool GravaRelatorioPdf(const COLETA& coleta, const ImagemGrafico& grafico,
                       std::optional<std::pair<DataHora, DataHora>> faixaVisivel,
                       const QString& caminho);

}  // namespace dativa
