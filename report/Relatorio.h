// A small paged report on QPainter: a page header band, detail lines asked for one at a time
// and word-wrapped across the page width, and a page footer band, on A4 portrait pages with
// 10 mm margins. Header and footer are printed on every page, the first and the last
// included. A report whose data is empty prints nothing at all.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

#include "FormatoData.h"

class QPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace dativa {

// What a band is told when it is painted.
struct ContextoPagina {
    int pagina = 1;        // from 1
    int paginas = 1;       // pages of the run
    DataHora momento = 0;  // when the run started: the same on every page of a run
};

// Paints a band into its rectangle (device pixels). The painter's state is restored after.
using DesenhoBanda = std::function<void(QPainter&, const QRectF& banda, const ContextoPagina&)>;

class Relatorio {
public:
    // Prepares a run; each run (the preview, then each print from it) calls it first, so the
    // data starts again from its beginning. False ends the run as a failure.
    std::function<bool()> AntesDeImprimir;
    // The next detail line; nothing once the data has ended.
    std::function<std::optional<QString>()> ProximaLinha;
    // Told of every detail line placed, with its page.
    std::function<void(int pagina, const QString& linha)> LinhaImpressa;

    DesenhoBanda Cabecalho;
    double alturaCabecalhoMm = 0;
    DesenhoBanda Rodape;
    double alturaRodapeMm = 0;
    QFont fonteDetalhe;

    // A4 portrait with 10 mm margins on every side.
    static void ConfiguraPagina(QPrinter& impressora);

    // One run onto the printer, its page set up first. The number of pages printed (0 for an
    // empty report, which leaves the printer untouched), or nothing when the run failed.
    std::optional<int> Imprime(QPrinter& impressora);
    // One run onto any paint device, the page being `area` (device pixels); `novaPagina` moves
    // the device to a fresh page and returns false when it cannot.
    std::optional<int> Imprime(QPaintDevice& dispositivo, const QRectF& area,
                               const std::function<bool()>& novaPagina);

    // The report in a modal print preview, from which the user prints or saves a PDF. False
    // when a run failed.
    bool Previsualiza(QWidget* pai, const QString& titulo);

private:
    std::optional<int> Percorre(QPaintDevice& dispositivo, const QRectF& area,
                                const std::function<bool()>* novaPagina, int paginas);
};

// The printer the previews start on: the one chosen with the printer set-up command, kept for
// the rest of the run (empty: the system's default).
void DefineImpressoraRelatorios(const QString& nome);

// Millimetres in the device pixels of the painter's device.
double Milimetros(const QPainter& p, double mm);
double Milimetros(const QPaintDevice& dispositivo, double mm);

}  // namespace dativa
