/*
 * Tests dativa::Print, which writes report lines to a work file in the print folder and hands a
 * TFrmImpressao to the installed show-report function. The fixture installs a show function that
 * notes the work file, its bytes and the title. It then runs the form's report onto recording
 * pages, and the fixture records messages instead of showing them. Tests check the file name per
 * mode, its Windows-1252 CR LF contents and its removal once Print returns. They also check page
 * texts, line order across runs and the failure message. The last test lets the real modal preview
 * open and closes it from a timer.
 */
#include "TFrmImpressao.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <string>
#include <vector>

#include "FormatoData.h"
#include "GravadorPaginas.h"
#include "Mensagem.h"
#include "Pdf.h"

namespace teste {
namespace {

using dativa::ModoRelatorio;
using dativa::TFrmImpressao;

const QString kTituloLista = QStringLiteral(" Tabela de Aquisições");
const QString kTituloInform = QStringLiteral(" Informações Gerais");

// Rows as the list window shows them.
QStringList Linhas(int n) {
    // Row i has its record number in five digits, minute i mod 60 in two and value i with a
    // decimal comma, so row 1 reads "00001 ... 08:01:00 ... 1,0".
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("%1                 08:%2:00          01/03/2004     %3,0")
                 .arg(i, 5, 10, QLatin1Char('0'))
                 .arg(i % 60, 2, 10, QLatin1Char('0'))
                 .arg(i);
    return l;
}

// What one run of a report put on paper.
struct Execucao {
    std::optional<int> paginas;
    std::vector<QStringList> linhas;  // detail lines, page by page
    GravadorPaginas papel;
};

void Executa(TFrmImpressao& frm, Execucao& e) {
    // Files each detail line under its 1-based page, growing the list first so page n lands at
    // index n - 1.
    frm.QRp_Impressao.LinhaImpressa = [&e](int pagina, const QString& linha) {
        if (e.linhas.size() < static_cast<size_t>(pagina)) e.linhas.resize(pagina);
        e.linhas[pagina - 1] << linha;
    };
    e.paginas =
        frm.QRp_Impressao.Imprime(e.papel, e.papel.Area(), [&e] { return e.papel.NovaPagina(); });
}

// Every report is rendered by the test instead of a modal preview; messages are recorded.
class Impressao : public ::testing::Test {
protected:
    void SetUp() override {
        dativa::InstalaMensagem(
            [this](const std::string& texto, const std::string&, dativa::Icone, dativa::Botoes) {
                mensagens.push_back(texto);
                return dativa::Resposta::Ok;
            });
    }
    void TearDown() override {
        // Empty functions replace the hooks, whose lambdas capture this fixture, so nothing keeps
        // a pointer to it after the test.
        dativa::InstalaMostraRelatorio({});
        dativa::InstalaMensagem({});
    }

    // Shows reports by running them `execucoes` times onto recording pages, noting the work
    // file as it stood while the report was shown.
    void GravaEmPapel(int execucoes = 1) {
        dativa::InstalaMostraRelatorio([this, execucoes](TFrmImpressao& frm) {
            // Read while the report is shown, because Print removes the work file afterwards, as
            // the tests check.
            arquivo = frm.Arquivo();
            QFile f(arquivo);
            if (f.open(QIODevice::ReadOnly)) conteudo = f.readAll();
            titulo = frm.Titulo();
            for (int i = 0; i < execucoes; ++i)
                Executa(frm, runs.emplace_back());
            return true;
        });
    }

    std::vector<std::string> mensagens;
    std::deque<Execucao> runs;  // a deque: the recording pages stay where they are
    QString arquivo;
    QByteArray conteudo;
    QString titulo;
};

TEST_F(Impressao, ListReportHasTitleColumnHeaderDateAndPageNumbers) {
    GravaEmPapel();
    const QStringList linhas = Linhas(150);
    const QString subtitulo =
        QStringLiteral("Título: TANQUE 3   Número de Série: 00180052   Unidade: ºC");
    ASSERT_TRUE(dativa::Print(ModoRelatorio::Lista, linhas, kTituloLista, nullptr, subtitulo));
    EXPECT_TRUE(mensagens.empty());

    // The list report writes Temp2.txt and the information report Temp1.txt.
    EXPECT_EQ(QFileInfo(arquivo).fileName(), QStringLiteral("Temp2.txt"));
    EXPECT_TRUE(
        conteudo.startsWith("00001                 08:01:00          01/03/2004     1,0\r\n"));
    // 150 rows, each closed by CR LF, give 150 line ends.
    EXPECT_EQ(conteudo.count("\r\n"), 150);
    // The title reaches the form as passed, leading blank included.
    EXPECT_EQ(titulo, kTituloLista);
    EXPECT_FALSE(QFile::exists(arquivo));

    ASSERT_EQ(runs.size(), 1u);
    const Execucao& e = runs[0];
    ASSERT_TRUE(e.paginas);
    ASSERT_GE(*e.paginas, 2);
    ASSERT_EQ(e.linhas.size(), static_cast<size_t>(*e.paginas));
    QStringList todas;
    for (const QStringList& p : e.linhas)
        todas << p;
    EXPECT_EQ(todas, linhas);

    // Every page must carry today's date as dd/mm/yyyy.
    const QString hoje =
        QString::fromStdString(dativa::FormataDataHora("dd/mm/yyyy", dativa::Agora()));
    for (int i = 0; i < *e.paginas; ++i) {
        const QString texto = e.papel.Texto(i);
        EXPECT_TRUE(texto.contains(QStringLiteral("Tabela de Aquisições"))) << i;
        EXPECT_TRUE(texto.contains(QStringLiteral("Nr. Registro"))) << i;
        EXPECT_TRUE(texto.contains(QStringLiteral("Canal 2"))) << i;
        EXPECT_TRUE(texto.contains(hoje)) << i;
        EXPECT_TRUE(texto.contains(subtitulo)) << i;
        // Each page shows the total, so the report knows its page count before printing the first
        // page.
        EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(*e.paginas)))
            << i;
        // The first five characters of a page's first row are its record number, which must appear
        // painted on that page.
        EXPECT_TRUE(texto.contains(e.linhas[i].front().left(5))) << i;
    }
}

TEST_F(Impressao, InformationReportHasNoColumnHeader) {
    GravaEmPapel();
    const QStringList linhas = {QStringLiteral("Número de Série:00180052"),
                                QStringLiteral("Capacidade da Memória:8000 aquisições"),
                                QStringLiteral(" "), QStringLiteral("Título: TANQUE 3 – m³/h")};
    ASSERT_TRUE(dativa::Print(ModoRelatorio::Informacao, linhas, kTituloInform));
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(QFileInfo(arquivo).fileName(), QStringLiteral("Temp1.txt"));
    // The work file speaks Windows-1252: the en dash has a byte there.
    EXPECT_TRUE(conteudo.endsWith("T\xEDtulo: TANQUE 3 \x96 m\xB3/h\r\n"));
    EXPECT_FALSE(QFile::exists(arquivo));

    ASSERT_EQ(runs.size(), 1u);
    // Four short lines fit on a single page.
    EXPECT_EQ(runs[0].paginas, 1);
    ASSERT_EQ(runs[0].linhas.size(), 1u);
    EXPECT_EQ(runs[0].linhas[0], linhas);
    const QString texto = runs[0].papel.Texto(0);
    EXPECT_TRUE(texto.contains(QStringLiteral("Informações Gerais")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Nr. Registro")));
}

TEST_F(Impressao, InformationReportFitsMoreLinesOnAPageThanTheList) {
    GravaEmPapel();
    ASSERT_TRUE(dativa::Print(ModoRelatorio::Lista, Linhas(200), kTituloLista));
    ASSERT_TRUE(dativa::Print(ModoRelatorio::Informacao, Linhas(200), kTituloInform));
    ASSERT_EQ(runs.size(), 2u);
    // The information header band is 30 pixels lower.
    EXPECT_GT(runs[1].linhas.at(0).size(), runs[0].linhas.at(0).size());
}

TEST_F(Impressao, TwoRunsFromOnePreviewPrintTheSameLines) {
    GravaEmPapel(2);
    // Two runs from one show must each restart the data; the second run ends on row 130, like the
    // first.
    ASSERT_TRUE(dativa::Print(ModoRelatorio::Lista, Linhas(130), kTituloLista));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].paginas, runs[1].paginas);
    EXPECT_EQ(runs[0].linhas, runs[1].linhas);
    EXPECT_EQ(runs[1].linhas.back().back(), Linhas(130).back());
}

TEST_F(Impressao, EmptyListPrintsNothing) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("lista.pdf"));
    std::optional<int> paginas;
    dativa::InstalaMostraRelatorio([&](TFrmImpressao& frm) {
        arquivo = frm.Arquivo();
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf);
        paginas = frm.QRp_Impressao.Imprime(impressora);
        return true;
    });
    // An empty list still counts as success, though no page and no PDF file result.
    EXPECT_TRUE(dativa::Print(ModoRelatorio::Lista, {}, kTituloLista));
    EXPECT_EQ(paginas, 0);
    EXPECT_FALSE(QFile::exists(pdf));
    // The work file is removed even when nothing was printed.
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(Impressao, ListReportToPdf) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("lista.pdf"));
    std::optional<int> paginas;
    dativa::InstalaMostraRelatorio([&](TFrmImpressao& frm) {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf);
        paginas = frm.QRp_Impressao.Imprime(impressora);
        return true;
    });
    ASSERT_TRUE(dativa::Print(ModoRelatorio::Lista, Linhas(150), kTituloLista));
    ASSERT_TRUE(paginas);
    EXPECT_GE(*paginas, 2);
    EXPECT_EQ(PaginasPdf(pdf), *paginas);
}

// Each case must make Print return false, show "Erro na gravação do arquivo" once and remove the
// work file. In the second case the show function returns true, so Print detects a failing run on
// its own.
TEST_F(Impressao, FailuresWarnAndLeaveNoWorkFile) {
    struct Caso {
        const char* nome;
        std::function<bool(TFrmImpressao&)> mostra;
    } casos[] = {
        {"work file gone before the report runs",
         [this](TFrmImpressao& frm) {
             arquivo = frm.Arquivo();
             QFile::remove(arquivo);
             Execucao e;
             Executa(frm, e);
             // Success here means the run produced pages, so a missing work file makes the show
             // function fail too.
             return !!e.paginas;
         }},
        {"work file gone between two runs",
         [this](TFrmImpressao& frm) {
             arquivo = frm.Arquivo();
             Execucao e1, e2;
             Executa(frm, e1);
             QFile::remove(arquivo);
             Executa(frm, e2);
             return true;
         }},
        {"report not shown",
         [this](TFrmImpressao& frm) {
             arquivo = frm.Arquivo();
             return false;
         }},
    };
    for (const Caso& c : casos) {
        mensagens.clear();
        dativa::InstalaMostraRelatorio(c.mostra);
        EXPECT_FALSE(dativa::Print(ModoRelatorio::Lista, Linhas(3), kTituloLista)) << c.nome;
        EXPECT_EQ(mensagens, std::vector<std::string>{"Erro na gravação do arquivo"}) << c.nome;
        EXPECT_FALSE(QFile::exists(arquivo)) << c.nome;
    }
}

TEST_F(Impressao, WorkFolderIsMadeAgainWhenRemoved) {
    // The folder is the same on every call, and Print makes it again after it is removed.
    const QString pasta = dativa::PastaImpressao();
    ASSERT_FALSE(pasta.isEmpty());
    EXPECT_EQ(dativa::PastaImpressao(), pasta);
    ASSERT_TRUE(QDir(pasta).removeRecursively());
    GravaEmPapel();
    EXPECT_TRUE(dativa::Print(ModoRelatorio::Informacao, Linhas(2), kTituloInform));
    EXPECT_TRUE(mensagens.empty());
    EXPECT_TRUE(QDir(dativa::PastaImpressao()).exists());
}

TEST_F(Impressao, PreviewShowsThePagesModallyAndTheWorkFileGoesWhenItCloses) {
    int paginas = -1;
    bool arquivoDuranteAPrevia = false;
    const QString trabalho = dativa::PastaImpressao() + QStringLiteral("/Temp2.txt");
    // Polls every 10 ms for the modal preview, since showing it blocks Print until the dialog
    // closes.
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto* previa = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!previa) return;
        espera.stop();
        // The page count and the work file's presence are read while the preview is open; reject
        // then closes it.
        paginas = previa->findChild<QPrintPreviewWidget*>()->pageCount();
        arquivoDuranteAPrevia = QFile::exists(trabalho);
        previa->reject();
    });
    espera.start(10);
    ASSERT_TRUE(dativa::Print(ModoRelatorio::Lista, Linhas(150), kTituloLista));
    EXPECT_GE(paginas, 2);
    EXPECT_TRUE(arquivoDuranteAPrevia);
    // After the preview closes the work file is gone, and closing by reject still leaves Print
    // successful.
    EXPECT_FALSE(QFile::exists(trabalho));
    EXPECT_TRUE(mensagens.empty());
}

}  // namespace
}  // namespace teste
