#include "MarcasLimites.h"

#include <QFontMetricsF>
#include <algorithm>

#include "Estatisticas.h"
#include "FormatoData.h"
#include "PontosLimites.h"
#include "Textos.h"

namespace dativa {
namespace {

constexpr int kRotuloSuperior = 479, kRotuloInferior = 480;
constexpr double kLarguraMarca = 2.5;
constexpr double kDiscoMarca = 5;
// Beyond this many marked readings a disc at each costs more than it shows: the line alone
// marks them.
constexpr size_t kMaxDiscos = 2000;

// A limit's label: just above its line, or just below it when the plotting area has no room for
// it above (a limit at the top of the value range), where it would be cut. Decided at every
// drawing, as zooming and resizing move the line.
class RotuloLimite : public QCPItemText {
public:
    using QCPItemText::QCPItemText;

protected:
    void draw(QCPPainter* painter) override {
        const double altura =
            QFontMetricsF(mainFont()).height() + padding().top() + padding().bottom();
        const bool cabeAcima = position->pixelPosition().y() - altura >= clipRect().top();
        setPositionAlignment(Qt::AlignRight | (cabeAcima ? Qt::AlignBottom : Qt::AlignTop));
        QCPItemText::draw(painter);
    }
};

}  // namespace

void MarcasLimites::Aplica(const COLETA& c, int canal, int serie, Eixo eixo) {
    const bool segundo = canal == 2;
    Aplica(Canal{c.Leituras, c.Intervalo, canal, c.Complemento.limites[segundo ? 1 : 0],
                 segundo ? c.CasasDecimais2 : c.CasasDecimais1, segundo ? c.Unidade2 : c.Unidade1},
           serie, eixo);
}

void MarcasLimites::Aplica(const Canal& canal, int serie, Eixo eixo) {
    Desenho& k = canais_.emplace_back(Desenho{serie, {}, {}});
    grafico_.setaLacunas(serie, MeiosLacunas(canal.leituras, canal.intervalo));

    const int casas = std::max(2, canal.casas);
    for (const bool acima : {true, false}) {
        const auto& limite = acima ? canal.limites.superior : canal.limites.inferior;
        if (!limite) continue;
        const QColor cor = acima ? CorAcima() : CorAbaixo();
        Linha(k, eixo, *limite, cor,
              QString::fromStdString(Texto(acima ? kRotuloSuperior : kRotuloInferior) +
                                     FormataNumero(*limite, casas) + " " + canal.unidade));
        const PontosMarcados pontos =
            PontosAlem(canal.leituras, canal.intervalo, canal.numero, *limite, acima);
        const int marcas = grafico_.adicionaSerie(QString(), cor, eixo);
        grafico_.setaSerieNaLegenda(marcas, false);
        grafico_.setaDados(marcas, pontos.momentos, pontos.valores);
        grafico_.setaLacunas(marcas, pontos.quebras);
        grafico_.setaDestaque(marcas, kLarguraMarca,
                              pontos.momentos.size() <= kMaxDiscos ? kDiscoMarca : 0);
        k.marcas.push_back(marcas);
    }
    AcompanhaSeries();
}

void MarcasLimites::Linha(Desenho& k, Eixo eixo, double valor, const QColor& cor,
                          const QString& rotulo) {
    QCustomPlot* plot = grafico_.plot();
    QCPAxis* eixoValores = eixo == Eixo::Direito ? plot->yAxis2 : plot->yAxis;
    auto* linha = new QCPItemStraightLine(plot);  // the plot owns its items
    linha->setPen(QPen(cor, 1.5, Qt::DashLine));
    linha->setSelectable(false);
    for (QCPItemPosition* p : {linha->point1, linha->point2})
        p->setAxes(plot->xAxis, eixoValores);
    linha->point1->setCoords(0, valor);
    linha->point2->setCoords(1, valor);

    auto* texto = new RotuloLimite(plot);
    texto->setText(rotulo);
    texto->setColor(cor.darker(130));
    texto->setSelectable(false);
    texto->setClipToAxisRect(true);
    texto->position->setAxes(plot->xAxis, eixoValores);
    texto->position->setAxisRect(plot->axisRect());
    // At the right end of the plotting area, by the line.
    texto->position->setTypeX(QCPItemPosition::ptAxisRectRatio);
    texto->position->setTypeY(QCPItemPosition::ptPlotCoords);
    texto->position->setCoords(0.995, valor);
    k.itens << linha << texto;
}

void MarcasLimites::Limpa() {
    QCustomPlot* plot = grafico_.plot();
    // Later series first: removing one moves the indices after it.
    for (auto k = canais_.rbegin(); k != canais_.rend(); ++k) {
        for (auto m = k->marcas.rbegin(); m != k->marcas.rend(); ++m)
            grafico_.removeSerie(*m);
        for (const auto& item : k->itens)
            if (item) plot->removeItem(item.data());
        grafico_.setaLacunas(k->serie, {});
    }
    canais_.clear();
}

void MarcasLimites::AcompanhaSeries() {
    for (Desenho& k : canais_) {
        const bool visivel = grafico_.serieVisivel(k.serie);
        for (int m : k.marcas)
            grafico_.setaSerieVisivel(m, visivel);
        for (const auto& item : k.itens)
            if (item) item->setVisible(visivel);
    }
}

}  // namespace dativa
