/*
 * Tests the line report engine against the recording device and against PDF printers.
 * RelatorioDeLinhas feeds numbered lines through the report's callbacks, files each printed line
 * under its page and counts preparation runs. Grava prints into GravadorPaginas within its margins
 * and asks it for each new page. Page counts, lines per page and the painted header and footer
 * texts can then be compared.
 */
#include "Relatorio.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "GravadorPaginas.h"
#include "Pdf.h"

namespace teste {
namespace {

using dativa::ContextoPagina;
using dativa::Relatorio;

using LinhasPorPagina = std::vector<QStringList>;

// A report over a list of lines: the header and footer name their page, and every line placed
// is kept with its page.
class RelatorioDeLinhas {
public:
    // Detail font and band heights fix how many lines a page holds, which the page-count checks
    // below depend on.
    explicit RelatorioDeLinhas(QStringList linhas) : linhas_(std::move(linhas)) {
        r.fonteDetalhe = QFont(QStringLiteral("Arial"), 10);
        r.alturaCabecalhoMm = 25;
        r.alturaRodapeMm = 8;
        // Rewinds the source and clears the record, because the report reads the data more than
        // once per print; without the rewind a later pass would find no lines.
        r.AntesDeImprimir = [this] {
            ++execucoes;
            proxima_ = 0;
            impressas.clear();
            return true;
        };
        // Hands out lines one at a time and nullopt at the end, which tells the report to stop.
        r.ProximaLinha = [this]() -> std::optional<QString> {
            if (proxima_ >= linhas_.size()) return std::nullopt;
            return linhas_[proxima_++];
        };
        // Pages count from 1; the record grows to the page number first, so a line on page n lands
        // in impressas[n - 1].
        r.LinhaImpressa = [this](int pagina, const QString& linha) {
            if (impressas.size() < static_cast<size_t>(pagina)) impressas.resize(pagina);
            impressas[pagina - 1] << linha;
        };
        r.Cabecalho = [](QPainter& p, const QRectF& banda, const ContextoPagina& c) {
            p.drawText(banda, QStringLiteral("Cabeçalho %1").arg(c.pagina));
        };
        r.Rodape = [](QPainter& p, const QRectF& banda, const ContextoPagina& c) {
            p.drawText(banda, QStringLiteral("Rodapé %1").arg(c.pagina));
        };
    }

    std::optional<int> Grava(GravadorPaginas& g) {
        // Prints inside the device's margin area; the callback opens every page after the first.
        return r.Imprime(g, g.Area(), [&g] { return g.NovaPagina(); });
    }

    Relatorio r;
    LinhasPorPagina impressas;
    int execucoes = 0;

private:
    QStringList linhas_;
    qsizetype proxima_ = 0;
};

// Distinct numbered lines, "Linha 1" to "Linha n", so their order can be checked after printing.
QStringList Numeradas(int n, const QString& texto = QStringLiteral("Linha")) {
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("%1 %2").arg(texto).arg(i);
    return l;
}

QStringList Juntas(const LinhasPorPagina& paginas) {
    QStringList todas;
    for (const QStringList& p : paginas)
        todas << p;
    return todas;
}

TEST(Relatorio, LinesFillEachPageInOrderUnderHeaderAndFooter) {
    const QStringList linhas = Numeradas(300);
    RelatorioDeLinhas rel(linhas);
    GravadorPaginas g;
    const auto paginas = rel.Grava(g);
    ASSERT_TRUE(paginas);
    ASSERT_GE(*paginas, 3);
    EXPECT_EQ(g.paginas.size(), static_cast<size_t>(*paginas));
    ASSERT_EQ(rel.impressas.size(), static_cast<size_t>(*paginas));
    EXPECT_EQ(Juntas(rel.impressas), linhas);
    // Lines of one height: every page but the last holds the same number, the last no more.
    const qsizetype porPagina = rel.impressas[0].size();
    for (int i = 0; i + 1 < *paginas; ++i)
        EXPECT_EQ(rel.impressas[i].size(), porPagina) << "page " << i + 1;
    EXPECT_LE(rel.impressas.back().size(), porPagina);
    // The page count is lines divided by lines per page, rounded up: 300 lines at, say, 100 a page
    // gives 3.
    EXPECT_EQ(*paginas, (300 + porPagina - 1) / porPagina);
    for (int i = 0; i < *paginas; ++i) {
        const QString texto = g.Texto(i);
        EXPECT_TRUE(texto.contains(QStringLiteral("Cabeçalho %1").arg(i + 1))) << i;
        EXPECT_TRUE(texto.contains(QStringLiteral("Rodapé %1").arg(i + 1))) << i;
        EXPECT_TRUE(texto.contains(rel.impressas[i].front())) << i;
        EXPECT_TRUE(texto.contains(rel.impressas[i].back())) << i;
    }
}

TEST(Relatorio, LongLinesAreWrappedAndTakeMoreRoom) {
    const QString longa = QStringLiteral("palavra ").repeated(60);
    RelatorioDeLinhas curtas(Numeradas(200));
    RelatorioDeLinhas longas(Numeradas(200, longa));
    GravadorPaginas g1, g2;
    ASSERT_TRUE(curtas.Grava(g1));
    ASSERT_TRUE(longas.Grava(g2));
    EXPECT_EQ(Juntas(longas.impressas).size(), 200);
    // Sixty words do not fit in one line of the page: each line takes at least two.
    EXPECT_LE(longas.impressas[0].size() * 2, curtas.impressas[0].size());
    // The wrapped text is painted whole, every word of every line.
    EXPECT_EQ(g2.Texto(0).count(QStringLiteral("palavra")), 60 * longas.impressas[0].size());
}

TEST(Relatorio, LineTallerThanAPageIsPrintedAloneAndTheReportGoesOn) {
    // Twenty thousand words cannot fit one page, yet the lines before and after it still get pages
    // 1 and 3.
    RelatorioDeLinhas rel({QStringLiteral("antes"), QStringLiteral("palavra ").repeated(20000),
                           QStringLiteral("depois")});
    GravadorPaginas g;
    EXPECT_EQ(rel.Grava(g), 3);
    ASSERT_EQ(rel.impressas.size(), 3u);
    EXPECT_EQ(rel.impressas[0], QStringList{QStringLiteral("antes")});
    EXPECT_EQ(rel.impressas[2], QStringList{QStringLiteral("depois")});
}

TEST(Relatorio, EmptyReportPrintsNothing) {
    RelatorioDeLinhas rel({});
    GravadorPaginas g;
    // With no lines, zero pages come back, the device never gets a page, and the PDF printer below
    // writes no file.
    EXPECT_EQ(rel.Grava(g), 0);
    EXPECT_TRUE(g.paginas.empty());

    QTemporaryDir pasta;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(pasta.filePath(QStringLiteral("vazio.pdf")));
    EXPECT_EQ(rel.r.Imprime(pdf), 0);
    EXPECT_FALSE(QFile::exists(pdf.outputFileName()));
}

TEST(Relatorio, EachRunStartsTheDataFromItsBeginning) {
    // Two prints of the same report, each of which must restart the data.
    RelatorioDeLinhas rel(Numeradas(120));
    GravadorPaginas g1, g2;
    ASSERT_TRUE(rel.Grava(g1));
    const LinhasPorPagina primeira = rel.impressas;
    ASSERT_TRUE(rel.Grava(g2));
    // Each run reads the data twice: first to count its pages, then to print them.
    EXPECT_EQ(rel.execucoes, 4);
    EXPECT_EQ(rel.impressas, primeira);
    EXPECT_EQ(Juntas(rel.impressas).size(), 120);
}

TEST(Relatorio, FailedPreparationPrintsNothing) {
    RelatorioDeLinhas rel(Numeradas(5));
    // Preparation returning false makes Imprime return no value at all, rather than zero, and
    // nothing is painted.
    rel.r.AntesDeImprimir = [] { return false; };
    GravadorPaginas g;
    EXPECT_FALSE(rel.Grava(g));
    EXPECT_TRUE(g.paginas.empty());
}

TEST(Relatorio, PrinterGetsA4PortraitPagesWithTenMillimetreMargins) {
    RelatorioDeLinhas rel(Numeradas(150));
    QTemporaryDir pasta;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(pasta.filePath(QStringLiteral("r.pdf")));
    // Landscape is set beforehand to show that Imprime imposes portrait.
    pdf.setPageOrientation(QPageLayout::Landscape);
    const auto paginas = rel.r.Imprime(pdf);
    ASSERT_TRUE(paginas);
    EXPECT_GE(*paginas, 2);
    const QPageLayout layout = pdf.pageLayout();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(layout.margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));

    // The page objects counted in the PDF file match the count Imprime returned.
    EXPECT_EQ(PaginasPdf(pdf.outputFileName()), *paginas);
}

}  // namespace
}  // namespace teste
