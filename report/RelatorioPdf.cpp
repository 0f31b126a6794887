/*
 * Builds the chart report as a PDF in memory and then writes it to its file. GravaRelatorioPdf
 * runs the same layout twice through Percorre. The first run has no painter and a throwaway
 * writer, and only counts pages. The second paints and knows the total, so each footer can say "n
 * of m". Paginas keeps the vertical cursor, the page number and the fonts. Each element asks Cabe
 * for room first, and Cabe closes the page with its footer and opens the next one with its header.
 */
#include "RelatorioPdf.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <vector>

#include "CoresLimites.h"
#include "Estatisticas.h"
#include "Exportacao.h"
#include "Geral.h"
#include "GravacaoSegura.h"
#include "LinhasResumo.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {
namespace {

constexpr int kCanal1 = 100, kCanal2 = 101, kTituloLista = 176, kNrRegistro = 177, kHorario = 178,
              kData = 179, kErroGravacao = 229, kTituloRelatorio = 488, kPagina = 489;
// Both writers get this resolution, so Mm and the font metrics taken on them agree between the
// counting and painting passes.
constexpr int kResolucao = 300;  // dots per inch of the PDF's coordinates
constexpr double kMargemMm = 15;
constexpr double kAlturaGraficoMm = 110;
// The chart is laid out at a screen's size; its window draws it finer than that.
constexpr int kLarguraGrafico = 1000;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Millimetres to PDF pixels at 300 dpi: 10 mm is 10 * 300 / 25.4 ≈ 118.1.
double Mm(double mm) {
    return mm * kResolucao / 25.4;
}

// One pass over the report. The first counts the pages, the second, told their number, paints.
// Both take the same decisions from the same font metrics, so they end on the same page.
class Paginas {
public:
    Paginas(QPdfWriter& pdf, QPainter* pintor, int total, const COLETA& coleta)
        : pdf_(pdf),
          p_(pintor),
          total_(total),
          coleta_(coleta),
          area_(pdf.pageLayout().paintRectPixels(kResolucao)) {
        texto_.setPointSizeF(9);
        negrito_ = texto_;
        negrito_.setBold(true);
        titulo_ = texto_;
        titulo_.setPointSizeF(13);
        titulo_.setBold(true);
        // The row pitch is the 9-point font's height plus 15 percent. It is measured on the writer
        // so that both passes break pages at the same rows.
        altura_ = QFontMetricsF(texto_, &pdf_).height() * 1.15;
        geradoEm_ = Q(FormataDataHora("dd/mm/yyyy hh:nn:ss", Agora()));
        Inicia();
    }

    int Pagina() const { return pagina_; }

    void Linha(const QString& texto, const QFont& fonte, const QColor& cor = Qt::black) {
        // Cabe runs before drawing, so a line that would cross Fundo starts the next page instead.
        Cabe(altura_);
        if (p_) {
            p_->setFont(fonte);
            p_->setPen(cor);
            p_->drawText(QRectF(0, y_, area_.width(), altura_), Qt::AlignLeft | Qt::AlignVCenter,
                         texto);
        }
        y_ += altura_;
    }
    void Paragrafo(const QString& texto) { Linha(texto, texto_); }
    void Secao(const QString& texto) {
        // The half-row gap is added before Cabe checks for room. If the page then breaks, Inicia
        // resets y_ and the gap is dropped.
        y_ += altura_ / 2;
        Linha(texto, negrito_);
    }

    void Grafico(const ImagemGrafico& imagem) {
        const double altura = Mm(kAlturaGraficoMm);
        // The room asked for covers the chart plus the gap. After a break, the half-row gap still
        // goes below the new header.
        Cabe(altura + altura_);
        y_ += altura_ / 2;
        if (p_ && imagem) {
            const QRectF caixa(0, y_, area_.width(), altura);
            // The picture is asked for at 1000 pixels wide, with the box's proportions. On A4, 110
            // mm is ≈1299 pixels and the 180 mm paint width is ≈2126 pixels, so the request is
            // 1000 x 611.
            const QSize tamanho(kLarguraGrafico,
                                static_cast<int>(kLarguraGrafico * altura / area_.width()));
            p_->drawPixmap(caixa.toRect(), imagem(tamanho));
        }
        y_ += altura;
    }

    // The list: its title, then one row per reading, the column header on top of each page.
    void Lista() {
        Secao(Q(Apara(Texto(kTituloLista))));
        Colunas();
        const std::vector<int> canais = CanaisDoDocumento(coleta_);
        for (size_t j = 0; j < coleta_.Leituras.size(); ++j) {
            // When this row opens a new page, the column header is repeated at its top first.
            if (Cabe(altura_)) Colunas();
            const LEITURA& l = coleta_.Leituras[j];
            char numero[24];
            // Row numbers are zero-padded to at least five digits, starting at 00001.
            std::snprintf(numero, sizeof numero, "%.5zu", j + 1);
            std::vector<QString> celulas = {Q(numero), Q(FormataDataHora("hh:nn:ss", l.Momento)),
                                            Q(FormataDataHora("dd/mm/yyyy", l.Momento))};
            for (int canal : canais)
                celulas.push_back(
                    Q(FormataNumero(ValorCanal(l, canal),
                                    canal == 2 ? coleta_.CasasDecimais2 : coleta_.CasasDecimais1)));
            Celulas(celulas, texto_, CorLeitura(coleta_, j).value_or(Qt::black));
        }
    }

    void Fecha() { Rodape(); }

private:
    void Inicia() {
        y_ = 0;
        Cabecalho();
    }

    // Room for `altura` on this page, or a new page; true when the page is new.
    bool Cabe(double altura) {
        // If the row does not fit, the footer is painted and only the painting pass moves the
        // writer to a new page. Both passes count the page, and Inicia draws the header and resets
        // y_.
        if (y_ + altura <= Fundo()) return false;
        Rodape();
        if (p_) pdf_.newPage();
        ++pagina_;
        Inicia();
        return true;
    }

    // Content stops one and a half rows above the bottom: one row for the footer text and half a
    // row for its rule.
    double Fundo() const { return area_.height() - altura_ * 1.5; }

    void Cabecalho() {
        const QString titulo = Q(Texto(kTituloRelatorio)) + " - " + Q(coleta_.Titulo);
        if (p_) {
            p_->setFont(titulo_);
            p_->setPen(Qt::black);
            const double h = QFontMetricsF(titulo_, &pdf_).height();
            p_->drawText(QRectF(0, 0, area_.width(), h), Qt::AlignLeft | Qt::AlignVCenter, titulo);
            p_->setFont(texto_);
            p_->drawText(QRectF(0, 0, area_.width(), h), Qt::AlignRight | Qt::AlignVCenter,
                         geradoEm_);
            p_->drawLine(QPointF(0, h + 4), QPointF(area_.width(), h + 4));
        }
        y_ = QFontMetricsF(titulo_, &pdf_).height() + altura_;
    }

    void Rodape() {
        // The counting pass has no painter, and its total of 0 is never shown.
        if (!p_) return;
        QString pagina = Q(Texto(kPagina));
        // The page text carries %1 and %2: for page 3 of 7 they become 3 and 7.
        pagina.replace(QStringLiteral("%1"), QString::number(pagina_));
        pagina.replace(QStringLiteral("%2"), QString::number(total_));
        const double topo = area_.height() - altura_;
        p_->setPen(Qt::black);
        p_->setFont(texto_);
        p_->drawLine(QPointF(0, topo - 4), QPointF(area_.width(), topo - 4));
        p_->drawText(QRectF(0, topo, area_.width(), altura_), Qt::AlignRight | Qt::AlignVCenter,
                     pagina);
    }

    void Colunas() {
        std::vector<QString> titulos = {Q(Apara(Texto(kNrRegistro))), Q(Apara(Texto(kHorario))),
                                        Q(Apara(Texto(kData)))};
        for (int canal : CanaisDoDocumento(coleta_)) {
            const std::string& nome = canal == 2 ? coleta_.NomeCanal2 : coleta_.NomeCanal1;
            const std::string& unidade = canal == 2 ? coleta_.Unidade2 : coleta_.Unidade1;
            // An unnamed channel takes the program's default channel text; the unit always follows
            // in parentheses.
            titulos.push_back(Q((nome.empty() ? Texto(canal == 2 ? kCanal2 : kCanal1) : nome) +
                                " (" + unidade + ")"));
        }
        Celulas(titulos, negrito_, Qt::black);
    }

    void Celulas(const std::vector<QString>& celulas, const QFont& fonte, const QColor& cor) {
        if (p_) {
            p_->setFont(fonte);
            p_->setPen(cor);
            const double largura = area_.width() / 6.0;
            for (size_t i = 0; i < celulas.size(); ++i)
                p_->drawText(QRectF(largura * static_cast<double>(i), y_, largura, altura_),
                             Qt::AlignLeft | Qt::AlignVCenter, celulas[i]);
        }
        y_ += altura_;
    }

    QPdfWriter& pdf_;
    QPainter* p_;
    int total_;
    const COLETA& coleta_;
    QRect area_;
    QFont texto_, negrito_, titulo_;
    double altura_ = 0;
    double y_ = 0;
    int pagina_ = 1;
    QString geradoEm_;
};

// The report from its first page to its last; the number of pages.
int Percorre(QPdfWriter& pdf, QPainter* pintor, int total, const COLETA& c,
             const ImagemGrafico& grafico,
             const std::optional<std::pair<DataHora, DataHora>>& faixa) {
    // Both passes must make exactly this sequence of calls, or the first pass's count would not
    // match the second pass's pages.
    Paginas paginas(pdf, pintor, total, c);
    for (const std::string& linha : LinhasInformacao(c))
        paginas.Paragrafo(Q(linha));
    for (const std::string& linha : LinhasResumo(c))
        paginas.Paragrafo(Q(linha));
    if (faixa)
        for (const std::string& linha : LinhasResumo(c, faixa->first, faixa->second))
            paginas.Paragrafo(Q(linha));
    paginas.Grafico(grafico);
    paginas.Lista();
    paginas.Fecha();
    return paginas.Pagina();
}

void PreparaPdf(QPdfWriter& pdf, const COLETA& c) {
    pdf.setResolution(kResolucao);
    pdf.setTitle(QString::fromStdString(c.Titulo));
    pdf.setCreator(QStringLiteral("Dativa II"));
    pdf.setPageLayout(QPageLayout(TamanhoPaginaDoLocale(), QPageLayout::Portrait,
                                  QMarginsF(kMargemMm, kMargemMm, kMargemMm, kMargemMm),
                                  QPageLayout::Millimeter));
}

}  // namespace

QPageSize TamanhoPaginaDoLocale() {
    // Letter only where the system locale uses the US imperial system; any other locale gets A4.
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                         ? QPageSize::Letter
                         : QPageSize::A4);
}

bool GravaRelatorioPdf(const COLETA& c, const ImagemGrafico& grafico,
                       std::optional<std::pair<DataHora, DataHora>> faixa, const QString& caminho) {
    // The PDF is built in memory, and the file is touched only after the painter has finished.
    QByteArray bytes;
    bool escrito = false;
    {
        QBuffer contagem;
        contagem.open(QIODevice::WriteOnly);
        QPdfWriter medida(&contagem);
        PreparaPdf(medida, c);
        // The measuring pass paints nothing, and its PDF output is discarded with the buffer.
        const int total = Percorre(medida, nullptr, 0, c, grafico, faixa);

        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        PreparaPdf(pdf, c);
        QPainter pintor;
        if (pintor.begin(&pdf)) {
            Percorre(pdf, &pintor, total, c, grafico, faixa);
            escrito = pintor.end();
        }
    }
    // A painter that failed to start or finish and a failed file write both end in the same
    // warning.
    if (escrito &&
        GravaArquivoSeguro(caminho.toStdString(), std::string(bytes.constData(), bytes.size())))
        return true;
    Mensagem(Texto(kErroGravacao), Icone::Aviso);
    return false;
}

}  // namespace dativa
