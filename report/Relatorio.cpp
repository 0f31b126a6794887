#include "Relatorio.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

namespace dativa {
namespace {

constexpr double kMargemMm = 10;

void PintaBanda(QPainter& p, const DesenhoBanda& banda, const QRectF& area,
                const ContextoPagina& contexto) {
    if (!banda || area.height() <= 0) return;
    p.save();
    p.setClipRect(area);
    banda(p, area, contexto);
    p.restore();
}

}  // namespace

double Milimetros(const QPainter& p, double mm) {
    return Milimetros(*p.device(), mm);
}

double Milimetros(const QPaintDevice& dispositivo, double mm) {
    return mm * dispositivo.logicalDpiY() / 25.4;
}

void Relatorio::ConfiguraPagina(QPrinter& impressora) {
    impressora.setFullPage(false);
    impressora.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMargemMm, kMargemMm, kMargemMm, kMargemMm),
                                         QPageLayout::Millimeter));
}

std::optional<int> Relatorio::Imprime(QPrinter& impressora) {
    ConfiguraPagina(impressora);
    // Without full page the painter's origin is the corner of the margins.
    const QRect util = impressora.pageLayout().paintRectPixels(impressora.resolution());
    return Imprime(impressora, QRectF(QPointF(0, 0), util.size()),
                   [&impressora] { return impressora.newPage(); });
}

std::optional<int> Relatorio::Imprime(QPaintDevice& dispositivo, const QRectF& area,
                                      const std::function<bool()>& novaPagina) {
    // A first run only counts the pages, so that every page can say how many there are.
    const std::optional<int> paginas = Percorre(dispositivo, area, nullptr, 0);
    if (!paginas || *paginas == 0) return paginas;
    return Percorre(dispositivo, area, &novaPagina, *paginas);
}

// One run over the data. Without `novaPagina` nothing is painted and the pages are only
// counted; both runs break pages at the same lines, measured on the same device.
std::optional<int> Relatorio::Percorre(QPaintDevice& dispositivo, const QRectF& area,
                                       const std::function<bool()>* novaPagina, int paginas) {
    if (AntesDeImprimir && !AntesDeImprimir()) return std::nullopt;
    std::optional<QString> linha = ProximaLinha ? ProximaLinha() : std::nullopt;
    if (!linha) return 0;

    QPainter p;
    if (novaPagina && !p.begin(&dispositivo)) return std::nullopt;
    ContextoPagina contexto{1, paginas, Agora()};
    const double alturaCabecalho =
        std::min(Milimetros(dispositivo, alturaCabecalhoMm), area.height());
    const double alturaRodape =
        std::min(Milimetros(dispositivo, alturaRodapeMm), area.height() - alturaCabecalho);
    const QRectF cabecalho(area.left(), area.top(), area.width(), alturaCabecalho);
    const QRectF rodape(area.left(), area.bottom() - alturaRodape, area.width(), alturaRodape);
    const double topo = cabecalho.bottom();
    const double fundo = rodape.top();

    if (novaPagina) p.setFont(fonteDetalhe);
    const QFontMetricsF metricas(fonteDetalhe, &dispositivo);
    const double alturaLinha = metricas.height();
    const int alinhamento = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    if (novaPagina) PintaBanda(p, Cabecalho, cabecalho, contexto);
    double y = topo;
    while (linha) {
        // Most lines fit the width: they are drawn as one run of text, which is several times
        // quicker than laying out a paragraph, and a year of readings makes many pages.
        const bool cabe = metricas.horizontalAdvance(*linha) <= area.width();
        const double altura =
            cabe ? alturaLinha
                 : std::max(
                       alturaLinha,
                       metricas.boundingRect(QRectF(0, 0, area.width(), 1e9), alinhamento, *linha)
                           .height());
        // A line that does not fit goes to the next page; one taller than a whole page is
        // printed alone, cut at the footer, so the report always moves on.
        if (y + altura > fundo && y > topo) {
            if (novaPagina) {
                PintaBanda(p, Rodape, rodape, contexto);
                if (!(*novaPagina)()) return std::nullopt;
            }
            ++contexto.pagina;
            if (novaPagina) PintaBanda(p, Cabecalho, cabecalho, contexto);
            y = topo;
        }
        if (novaPagina && cabe) {
            p.drawText(QPointF(area.left(), y + metricas.ascent()), *linha);
        } else if (novaPagina) {
            const QRectF caixa(area.left(), y, area.width(), std::min(altura, fundo - y));
            p.save();
            p.setClipRect(caixa);
            p.drawText(QRectF(caixa.topLeft(), QSizeF(area.width(), altura)), alinhamento, *linha);
            p.restore();
        }
        if (novaPagina && LinhaImpressa) LinhaImpressa(contexto.pagina, *linha);
        y += altura;
        linha = ProximaLinha();
    }
    if (!novaPagina) return contexto.pagina;
    PintaBanda(p, Rodape, rodape, contexto);
    if (!p.end()) return std::nullopt;
    return contexto.pagina;
}

namespace {
QString& NomeImpressoraRelatorios() {
    static QString nome;
    return nome;
}
}  // namespace

void DefineImpressoraRelatorios(const QString& nome) {
    NomeImpressoraRelatorios() = nome;
}

bool Relatorio::Previsualiza(QWidget* pai, const QString& titulo) {
    QPrinter impressora(QPrinter::HighResolution);
    if (!NomeImpressoraRelatorios().isEmpty())
        impressora.setPrinterName(NomeImpressoraRelatorios());
    ConfiguraPagina(impressora);
    QPrintPreviewDialog previa(&impressora, pai);
    previa.setWindowTitle(titulo);
    bool falhou = false;
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
                     [this, &falhou](QPrinter* destino) {
                         if (!Imprime(*destino)) falhou = true;
                     });
    previa.exec();
    return !falhou;
}

}  // namespace dativa
