// Chart windows with their list and information windows: made by a collection from the
// simulator or from a chart file, saved, reopened, exported, copied, printed and closed.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "Ambiente.h"
#include "ArquivoDjn.h"
#include "ArquivoDtv.h"
#include "Dialogos.h"
#include "Exportacao.h"
#include "ExportacaoCsv.h"
#include "Geral.h"
#include "Grafico.h"
#include "LinhasResumo.h"
#include "MensagemQt.h"
#include "TFormDados.h"
#include "TFormGrafico.h"
#include "TFormInform.h"
#include "TFormJuncao.h"

namespace teste {
namespace {

using dativa::COLETA;
using dativa::TFormDados;
using dativa::TFormGrafico;
using dativa::TFormInform;
using dativa::TFormJuncao;

std::string Le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A one-channel document of n readings a minute apart, one decimal.
COLETA Documento(int n, int canais = 1) {
    COLETA c;
    c.TipoCanal1 = 0;
    c.TipoCanal2 = canais > 1 ? 1 : -1;
    c.NumCanais = canais;
    c.Intervalo = 60;
    c.CasasDecimais1 = c.CasasDecimais2 = 1;
    c.Unidade1 = c.Unidade2 = "ºC";
    c.Titulo = "TANQUE 3";
    c.CapacidadeMemoria = 8000;
    const dativa::DataHora inicio = dativa::CodificaData(2004, 3, 1) + 8.0 / 24;
    for (int i = 0; i < n; ++i)
        c.Leituras.push_back({10.0 + i, 5.0 - i, inicio + i / 1440.0});
    c.NumLeituras = n;
    c.TotalAquisicoes = n;
    c.DataInicial = inicio;
    c.DataFinal = inicio + (n - 1) / 1440.0;
    c.MinBruto1 = 80;
    c.MaxBruto1 = 220;
    c.MinBruto2 = 0;
    c.MaxBruto2 = 100;
    return c;
}

class JanelasGrafico : public JanelaPrincipal {
protected:
    std::unique_ptr<Simulador> sim;
    std::vector<dativa::ArquivoEscolhido> escolhas;  // what the file dialogs answer, in turn
    std::vector<dativa::PedidoArquivo> pedidos;
    dativa::Resposta resposta = dativa::Resposta::Nao;  // to every question

    void SetUp() override {
        JanelaPrincipal::SetUp();
        Ini("COMUNICACAO", "PORTA", "0");  // no port unless the test has a logger
        dativa::ForcaFormatosData();
        GravaMensagens();
        dativa::InstalaDialogos(
            [this](const dativa::PedidoArquivo& p) -> std::optional<dativa::ArquivoEscolhido> {
                pedidos.push_back(p);
                if (escolhas.empty()) return std::nullopt;
                auto e = escolhas.front();
                escolhas.erase(escolhas.begin());
                return e;
            },
            [this](QPrinter& impressora) {
                impressora.setOutputFormat(QPrinter::PdfFormat);
                impressora.setOutputFileName(QString::fromStdString(pasta / "grafico.pdf"));
                return true;
            });
    }
    void TearDown() override {
        if (janela) {
            // Whatever a test left unsaved closes without asking.
            resposta = dativa::Resposta::Nao;
            janela->close();
        }
        JanelaPrincipal::TearDown();
        dativa::InstalaDialogos({}, {});
        sim.reset();
    }

    // Every box recorded and answered instead of shown.
    void GravaMensagens() {
        dativa::InstalaMensagem([this](const std::string& texto, const std::string&, dativa::Icone,
                                       dativa::Botoes botoes) {
            mensagens.push_back(texto);
            return botoes == dativa::Botoes::Ok ? dativa::Resposta::Ok : resposta;
        });
    }

    // A logger whose memory holds a time mark and these raw samples, titled TANQUE 3.
    void Logger(const std::vector<int>& amostras, std::vector<std::string> opcoes = {}) {
        const uint32_t marca = 200000000;
        std::vector<int> palavras = {static_cast<int>(0x8000 | (marca >> 16)),
                                     static_cast<int>(marca & 0xFFFF)};
        palavras.insert(palavras.end(), amostras.begin(), amostras.end());
        const nlohmann::json estado = {
            {"memory_words", 64},
            {"config", {{"interval", 60}, {"decimals", 1}, {"scale", 1}, {"title", "TANQUE 3"}}},
            {"memory", {{"data", palavras}, {"write_position", palavras.size()}}}};
        std::ofstream(pasta / "logger.json") << estado.dump(2);
        std::vector<std::string> args = {"--state", pasta / "logger.json"};
        args.insert(args.end(), opcoes.begin(), opcoes.end());
        sim = std::make_unique<Simulador>(args);
        Ini("PORTAS", "COM1", sim->Caminho());
        Ini("COMUNICACAO", "PORTA", "1");
    }

    // The chart windows, or their companions, in the order they were opened.
    template <typename T>
    std::vector<T*> Janelas() const {
        std::vector<T*> lista;
        for (QMdiSubWindow* s : janela->AreaMdi()->subWindowList(QMdiArea::CreationOrder))
            if (auto* w = qobject_cast<T*>(s->widget())) lista.push_back(w);
        return lista;
    }
    QMdiSubWindow* Moldura(QWidget* w) const {
        return qobject_cast<QMdiSubWindow*>(w->parentWidget());
    }
    // Closed windows leave once their deletion has run.
    void Esvazia() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    std::string Arquivo(const std::string& nome, const std::string& bytes) const {
        std::ofstream(pasta / nome, std::ios::binary) << bytes;
        return pasta / nome;
    }
    // Runs the command and closes the modal dialog it shows, whenever events run; the name of
    // the dialog's class, empty when none showed.
    std::string FechaDialogoDe(const char* comando) {
        std::string aberto;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&aberto] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                aberto = modal->metaObject()->className();
                modal->close();
            }
        });
        vigia.start(10);
        Acao(comando)->trigger();
        return aberto;
    }
    void Escolhe(const std::string& caminho, int filtro = 1) {
        escolhas.push_back({QString::fromStdString(caminho), filtro});
    }
};

// The adapter unplugged and plugged back under the same name: the collection that finds it gone
// fails with its message, and once it is back the next one collects the whole memory without
// the port being chosen again.
TEST_F(JanelasGrafico, CollectionAfterAReplugWorksWithoutChoosingThePortAgain) {
    const std::string ligacao = pasta / "linha";
    Logger({100, 200, 300}, {"--link", ligacao, "--replug", "1:3000"});
    Ini("PORTAS", "COM1", ligacao);
    Abre();
    ASSERT_TRUE(janela->PortaAberta());
    ASSERT_TRUE(janela->Logger().LeRelogio());  // unplugged once this answer is read
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::filesystem::is_symlink(ligacao) && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(std::filesystem::is_symlink(ligacao));
    mensagens.clear();
    Acao("ItemColetarDados")->trigger();
    EXPECT_EQ(mensagens, std::vector<std::string>{
                             "Erro na leitura dos parâmetros de configuração.\nO adaptador " +
                             ligacao + " foi desconectado."});
    EXPECT_TRUE(Janelas<TFormGrafico>().empty());

    ASSERT_FALSE(sim->ProximaLinha(10000).empty());  // plugged back
    mensagens.clear();
    Acao("ItemColetarDados")->trigger();
    EXPECT_TRUE(mensagens.empty()) << mensagens.front();
    ASSERT_EQ(Janelas<TFormGrafico>().size(), 1u);
    const auto& leituras = Janelas<TFormGrafico>()[0]->Coleta().Leituras;
    ASSERT_EQ(leituras.size(), 3u);
    EXPECT_DOUBLE_EQ(leituras[2].Valor1, 30.0);
    EXPECT_TRUE(janela->PortaAberta());
}

TEST_F(JanelasGrafico, CollectionOpensAChartWithItsListAndInformation) {
    Logger({100, 200, 300});
    Abre();
    ASSERT_TRUE(janela->PortaAberta());
    mensagens.clear();
    Acao("ItemColetarDados")->trigger();
    EXPECT_TRUE(mensagens.empty()) << mensagens.front();

    const auto graficos = Janelas<TFormGrafico>();
    ASSERT_EQ(graficos.size(), 1u);
    TFormGrafico* g = graficos[0];
    EXPECT_EQ(g->windowTitle(), "TANQUE 3 - Gráfico");
    EXPECT_EQ(janela->Graficos().GraficoAtual(), g);
    EXPECT_EQ(janela->AreaMdi()->activeSubWindow(), Moldura(g));
    EXPECT_FALSE(g->GraficoSalvo());
    ASSERT_EQ(g->Coleta().Leituras.size(), 3u);
    EXPECT_DOUBLE_EQ(g->Coleta().Leituras[2].Valor1, 30.0);

    ASSERT_EQ(Janelas<TFormDados>().size(), 1u);
    TFormDados* lista = Janelas<TFormDados>()[0];
    EXPECT_EQ(lista->windowTitle(), "TANQUE 3 - Lista");
    EXPECT_EQ(lista->PanelDados->text(), " Tabela de Aquisições");
    const QStringList itens = lista->Itens();
    ASSERT_EQ(itens.size(), 4);
    EXPECT_EQ(itens[0].toStdString(), dativa::CabecalhoLista(g->Coleta()));
    EXPECT_TRUE(itens[3].startsWith("00003")) << itens[3].toStdString();
    EXPECT_EQ(itens[3].toStdString(), dativa::LinhaLeitura(g->Coleta(), 2));

    ASSERT_EQ(Janelas<TFormInform>().size(), 1u);
    TFormInform* inform = Janelas<TFormInform>()[0];
    EXPECT_EQ(inform->windowTitle(), "TANQUE 3 - Informações");
    EXPECT_EQ(inform->PanelInform->text(), " Informações Gerais");
    QStringList esperadas;
    // The document's information, then its summary.
    for (const auto& l : dativa::LinhasInformacao(g->Coleta()))
        esperadas << QString::fromStdString(l);
    for (const auto& l : dativa::LinhasResumo(g->Coleta()))
        esperadas << QString::fromStdString(l);
    EXPECT_EQ(inform->Linhas(), esperadas);
    // In an 800 x 600 main window the chart opens at least at its designed size, the list
    // and the information below it, none covering another.
    const QRect grafico = Moldura(g)->geometry(), dados = Moldura(lista)->geometry(),
                informacoes = Moldura(inform)->geometry();
    EXPECT_GE(g->width(), 622);
    EXPECT_GE(g->height(), 275);
    EXPECT_FALSE(grafico.intersects(dados));
    EXPECT_FALSE(grafico.intersects(informacoes));
    EXPECT_FALSE(dados.intersects(informacoes));
    EXPECT_TRUE(janela->AreaMdi()->viewport()->rect().contains(grafico.united(informacoes)));

    // The progress timer closes its window once it has seen the last block.
    janela->tProgressoAquisicao().tProgressoAquisicaoTimer();
    janela->tProgressoAquisicao().tProgressoAquisicaoTimer();
    EXPECT_FALSE(janela->tProgressoAquisicao().Ligado());
    EXPECT_FALSE(janela->FrmProgress().isVisible());
}

TEST_F(JanelasGrafico, CollectionThatCannotReadTheLoggerWarnsAndOpensNothing) {
    Logger({100}, {"--silent", "1000"});
    Abre();
    ASSERT_TRUE(janela->PortaAberta());
    mensagens.clear();
    Acao("ItemColetarDados")->trigger();
    ASSERT_EQ(mensagens.size(), 1u);
    // Silent: the second line says what to check.
    EXPECT_EQ(mensagens[0],
              "Erro na leitura dos parâmetros de configuração.\nVerifique o cabo, a porta "
              "escolhida e se o Tessel está ligado e acordado.");
    EXPECT_TRUE(janela->AreaMdi()->subWindowList().isEmpty());
    EXPECT_TRUE(Habilitado("ItemColetarDados"));
}

TEST_F(JanelasGrafico, SaveThenReopenGivesTheSameDocument) {
    Abre();
    janela->NovoGrafico("A/B:C", Documento(5), false);
    TFormGrafico* g = Janelas<TFormGrafico>()[0];
    Escolhe(pasta / "salvo.dtv");
    Acao("ItemSalvar")->trigger();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].nome, "A_B_C");
    EXPECT_TRUE(pedidos[0].salvar);
    EXPECT_TRUE(g->GraficoSalvo());
    EXPECT_EQ(g->windowTitle(), "salvo.dtv");
    EXPECT_EQ(Janelas<TFormDados>()[0]->windowTitle(), "salvo.dtv");
    EXPECT_EQ(Janelas<TFormInform>()[0]->windowTitle(), "salvo.dtv");

    Escolhe(pasta / "salvo.dtv", 1);
    Acao("ItemAbrir")->trigger();
    const auto graficos = Janelas<TFormGrafico>();
    ASSERT_EQ(graficos.size(), 2u);
    EXPECT_EQ(graficos[1]->windowTitle(), "salvo.dtv - Gráfico");
    EXPECT_TRUE(graficos[1]->GraficoSalvo());
    EXPECT_EQ(dativa::TextoDtv(graficos[1]->Coleta()), dativa::TextoDtv(g->Coleta()));

    // Saved and reopened charts close without a question.
    mensagens.clear();
    for (TFormGrafico* janelaGrafico : graficos)
        EXPECT_TRUE(Moldura(janelaGrafico)->close());
    EXPECT_TRUE(mensagens.empty());
    Esvazia();
    EXPECT_TRUE(janela->AreaMdi()->subWindowList().isEmpty());
}

TEST_F(JanelasGrafico, ClosingACollectedChartAsksAndCancelKeepsIt) {
    Abre();
    janela->NovoGrafico("TANQUE 3", Documento(3), false);
    TFormGrafico* g = Janelas<TFormGrafico>()[0];

    resposta = dativa::Resposta::Cancela;
    EXPECT_FALSE(Moldura(g)->close());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0], "Deseja salvar o gráfico \"TANQUE 3\" ?");
    EXPECT_EQ(janela->AreaMdi()->subWindowList().size(), 3);

    // Yes and a file written: the chart closes, its companions with it.
    resposta = dativa::Resposta::Sim;
    Escolhe(pasta / "tanque.dtv");
    EXPECT_TRUE(Moldura(g)->close());
    EXPECT_TRUE(std::filesystem::exists(pasta / "tanque.dtv"));
    Esvazia();
    EXPECT_TRUE(janela->AreaMdi()->subWindowList().isEmpty());
    EXPECT_FALSE(Habilitado("ItemSalvar"));
}

// Yes, and then no file: the dialog cancelled or the write failed. Closing the chart, the
// junction, all windows or the program keeps that window open, unsaved, with all it held; the
// close-all and the quit stop there.
TEST_F(JanelasGrafico, ASaveThatDoesNotHappenKeepsTheWindowAndItsReadings) {
    const std::string falha = "Erro na gravação do arquivo";
    const std::string perguntaJuncao = "Deseja salvar a junção de gráficos?";
    enum class Como { Grafico, Juncao, FecharTodas, Sair };
    struct Caso {
        const char* nome;
        Como como;
        bool escreveFalha;  // a file chosen that cannot be written; else the dialog cancelled
        std::vector<std::string> mensagens;
    };
    const Caso casos[] = {
        {"chart, dialog cancelled", Como::Grafico, false, {"Deseja salvar o gráfico \"B\" ?"}},
        {"chart, write failed", Como::Grafico, true, {"Deseja salvar o gráfico \"B\" ?", falha}},
        {"junction, dialog cancelled", Como::Juncao, false, {perguntaJuncao}},
        {"junction, write failed", Como::Juncao, true, {perguntaJuncao, falha}},
        {"close all, dialog cancelled", Como::FecharTodas, false, {perguntaJuncao}},
        {"quit, write failed", Como::Sair, true, {perguntaJuncao, falha}},
        {"quit, dialog cancelled", Como::Sair, false, {perguntaJuncao}},
    };
    Abre();
    janela->NovoGrafico("A", Documento(3), false);
    janela->NovoGrafico("B", Documento(5), false);
    Acao("ItemJuncao")->trigger();
    ASSERT_EQ(Janelas<TFormJuncao>().size(), 1u);
    resposta = dativa::Resposta::Sim;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        escolhas.clear();
        if (c.escreveFalha) Escolhe(pasta / "nao-existe/x.dtv");
        TFormGrafico* b = Janelas<TFormGrafico>()[1];
        TFormJuncao* juncao = Janelas<TFormJuncao>()[0];
        switch (c.como) {
            case Como::Grafico:
                EXPECT_FALSE(Moldura(b)->close());
                break;
            case Como::Juncao:
                EXPECT_FALSE(Moldura(juncao)->close());
                break;
            case Como::FecharTodas:
                Acao("ItemFechar")->trigger();
                break;
            case Como::Sair:
                EXPECT_FALSE(janela->close());
                break;
        }
        ASSERT_EQ(mensagens.size(), c.mensagens.size());
        for (size_t i = 0; i < c.mensagens.size(); ++i)
            EXPECT_EQ(mensagens[i].substr(0, c.mensagens[i].size()), c.mensagens[i]);
        Esvazia();
        EXPECT_TRUE(janela->isVisible());
        ASSERT_EQ(Janelas<TFormGrafico>().size(), 2u);
        ASSERT_EQ(Janelas<TFormJuncao>().size(), 1u);
        EXPECT_EQ(Janelas<TFormGrafico>()[1]->Coleta().Leituras.size(), 5u);
        EXPECT_FALSE(Janelas<TFormGrafico>()[1]->GraficoSalvo());
        EXPECT_FALSE(Janelas<TFormJuncao>()[0]->Gravado());
        EXPECT_EQ(janela->AreaMdi()->subWindowList().size(), 7);  // two charts, four companions
    }
}

// Stop asks first, naming the logger last read on the port, with No the default; No sends
// nothing to the logger, Yes stops it.
TEST_F(JanelasGrafico, StopAsksFirstAndNoSendsNothingToTheLogger) {
    Logger({100, 200});
    Abre();
    ASSERT_TRUE(janela->PortaAberta());
    Acao("ItemColetarDados")->trigger();  // the logger is read: the question names it
    ASSERT_EQ(Janelas<TFormGrafico>().size(), 1u);
    std::vector<dativa::Botoes> botoes;
    dativa::InstalaMensagem(
        [&](const std::string& texto, const std::string&, dativa::Icone, dativa::Botoes b) {
            mensagens.push_back(texto);
            botoes.push_back(b);
            return b == dativa::Botoes::Ok ? dativa::Resposta::Ok : resposta;
        });
    mensagens.clear();
    const qsizetype quadros = janela->LinhasQuadros().size();
    const std::string pergunta = "Encerrar as aquisições do Tessel \"TANQUE 3\" (número de série " +
                                 dativa::FormataNumeroSerie(janela->Logger().NumeroSerie) +
                                 ")? A gravação em andamento termina.";

    resposta = dativa::Resposta::Nao;
    Acao("ItemParar")->trigger();
    EXPECT_EQ(mensagens, std::vector<std::string>{pergunta});
    EXPECT_EQ(botoes, std::vector<dativa::Botoes>{dativa::Botoes::NaoSim});
    EXPECT_EQ(janela->LinhasQuadros().size(), quadros);
    EXPECT_TRUE(Habilitado("ItemParar"));

    resposta = dativa::Resposta::Sim;
    Acao("ItemParar")->trigger();
    EXPECT_EQ(mensagens, (std::vector<std::string>{pergunta, pergunta, "Aquisições encerradas."}));
    EXPECT_GT(janela->LinhasQuadros().size(), quadros);
    sim->Encerra();
    std::ifstream estado(pasta / "logger.json");
    std::stringstream texto;
    texto << estado.rdbuf();
    EXPECT_NE(texto.str().find("\"stop\": true"), std::string::npos);
}

// Ctrl+W and Ctrl+F4 close the active child through its own close: an unsaved chart asks.
// The export proposes the chart's name, never its folder or the chart file itself.
TEST_F(JanelasGrafico, KeysCloseTheActiveChildAndTheExportProposesTheChartsName) {
    Abre();
    janela->NovoGrafico("TANQUE 3", Documento(3), false);
    QAction* fecha = janela->findChild<QAction*>(QStringLiteral("FechaJanelaAtiva"));
    ASSERT_NE(fecha, nullptr);
    EXPECT_TRUE(fecha->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)));
    EXPECT_TRUE(fecha->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4)));

    Acao("ItemExportar")->trigger();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].nome, QString("TANQUE 3"));
    EXPECT_TRUE(pedidos[0].salvar);

    resposta = dativa::Resposta::Cancela;
    janela->AreaMdi()->setActiveSubWindow(Moldura(Janelas<TFormGrafico>()[0]));
    fecha->trigger();
    EXPECT_EQ(mensagens, std::vector<std::string>{"Deseja salvar o gráfico \"TANQUE 3\" ?"});
    EXPECT_EQ(Janelas<TFormGrafico>().size(), 1u);
    resposta = dativa::Resposta::Nao;
    fecha->trigger();
    Esvazia();
    EXPECT_TRUE(Janelas<TFormGrafico>().empty());

    // The keys themselves, typed in the chart: each one key of one command (a second owner of
    // Ctrl+W, the frame's own menu, would make both be ignored).
    for (const QKeyCombination tecla : {Qt::CTRL | Qt::Key_W, Qt::CTRL | Qt::Key_F4}) {
        SCOPED_TRACE(QKeySequence(tecla).toString().toStdString());
        TFormGrafico* g = janela->NovoGrafico("TANQUE 4", Documento(3), true);
        janela->activateWindow();
        QApplication::processEvents();
        g->TheChart->setFocus();
        mensagens.clear();
        QTest::keyClick(g->TheChart, tecla.key(), tecla.keyboardModifiers());
        Esvazia();
        EXPECT_TRUE(Janelas<TFormGrafico>().empty());
    }
}

TEST_F(JanelasGrafico, ProgramExitAsksForUnsavedChartsAndCancelKeepsItRunning) {
    Abre();
    janela->NovoGrafico("TANQUE 3", Documento(3), false);
    resposta = dativa::Resposta::Cancela;
    EXPECT_FALSE(janela->close());
    EXPECT_EQ(Janelas<TFormGrafico>().size(), 1u);
    resposta = dativa::Resposta::Nao;
    EXPECT_TRUE(janela->close());
}

// A file that is no chart: the message's first line as always, then the file's name and why.
TEST_F(JanelasGrafico, DamagedFilesAreRefusedWithTheirMessage) {
    const std::string kInexistente = "Esse arquivo não existe!\n";
    const std::string bom = dativa::TextoDtv(Documento(3));
    // Cut after the first reading and the second's first value.
    std::size_t fim = 0;
    for (int linha = 0; linha < 27; ++linha)
        fim = bom.find('\n', fim) + 1;
    const std::string cortado = bom.substr(0, fim);
    const struct {
        std::string nome, bytes, mensagem;
    } casos[] = {
        {"letras.dtv", "abc\r\n" + bom.substr(bom.find('\n') + 1),
         kInexistente + "letras.dtv: a linha 1 não está no formato esperado."},
        {"cortado.dtv", cortado,
         "Formato de arquivo inválido. Verifique sua configuração.\ncortado.dtv: o arquivo acaba "
         "na linha 27, incompleto."},
        {"vazio.dtv", "", kInexistente + "vazio.dtv: o arquivo está vazio."},
    };
    Abre();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        mensagens.clear();
        Escolhe(Arquivo(caso.nome, caso.bytes));
        Acao("ItemAbrir")->trigger();
        ASSERT_EQ(mensagens.size(), 1u) << (mensagens.empty() ? "" : mensagens[0]);
        EXPECT_EQ(mensagens[0], caso.mensagem);
        EXPECT_TRUE(janela->AreaMdi()->subWindowList().isEmpty());
    }
    // The first filter reads a junction file as a chart file, which refuses it and says why.
    janela->NovoGrafico("A", Documento(3), false);
    janela->NovoGrafico("B", Documento(3), false);
    Acao("ItemJuncao")->trigger();
    const std::string juncao = pasta / "j.djn";
    ASSERT_TRUE(Janelas<TFormJuncao>()[0]->Grava_Arquivo(QString::fromStdString(juncao)));
    mensagens.clear();
    Escolhe(juncao, 1);
    Acao("ItemAbrir")->trigger();
    EXPECT_EQ(mensagens, std::vector<std::string>{kInexistente +
                                                  "j.djn: é uma junção de gráficos (.djn); para "
                                                  "abri-la, escolha o tipo de arquivo de junção."});
    EXPECT_EQ(Janelas<TFormGrafico>().size(), 2u);
}

TEST_F(JanelasGrafico, TwoHundredChartsInOneRunAreTheLimit) {
    const std::string arquivo = Arquivo("um.dtv", dativa::TextoDtv(Documento(1)));
    Abre();
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(janela->Abrir_Grafico(QString::fromStdString(arquivo))) << i;
        Moldura(Janelas<TFormGrafico>()[0])->close();
        Esvazia();
    }
    mensagens.clear();
    EXPECT_FALSE(janela->Abrir_Grafico(QString::fromStdString(arquivo)));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0], "Memória insuficiente. Reinicialize o Dativa II.");
    EXPECT_TRUE(janela->AreaMdi()->subWindowList().isEmpty());
    EXPECT_EQ(janela->Graficos().ContadorGraficos(), 200);
}

TEST_F(JanelasGrafico, CommandsFollowTheActiveWindowAndItsChart) {
    Abre();
    janela->NovoGrafico("A", Documento(3), true);
    janela->NovoGrafico("B", Documento(3), true);
    const auto graficos = Janelas<TFormGrafico>();
    const auto listas = Janelas<TFormDados>();
    const auto informs = Janelas<TFormInform>();
    EXPECT_TRUE(Habilitado("ItemJuncao"));
    EXPECT_TRUE(Habilitado("ItemCopiar"));

    janela->AreaMdi()->setActiveSubWindow(Moldura(listas[0]));
    EXPECT_EQ(janela->Graficos().GraficoAtual(), graficos[0]);
    EXPECT_FALSE(Habilitado("ItemCopiar"));
    EXPECT_TRUE(Habilitado("ItemExportar"));
    janela->AreaMdi()->setActiveSubWindow(Moldura(informs[1]));
    EXPECT_EQ(janela->Graficos().GraficoAtual(), graficos[1]);
    EXPECT_FALSE(Habilitado("ItemCopiar"));

    // A closed list comes back through the data command, named after its chart.
    Moldura(listas[1])->close();
    Esvazia();
    EXPECT_FALSE(graficos[1]->ListaAberta());
    Acao("ItemDados")->trigger();
    ASSERT_TRUE(graficos[1]->ListaAberta());
    EXPECT_EQ(graficos[1]->FormDados()->windowTitle(), "B - Lista");
    EXPECT_EQ(janela->AreaMdi()->activeSubWindow(), Moldura(graficos[1]->FormDados()));

    // Closing a chart takes its companions with it.
    Moldura(graficos[0])->close();
    Esvazia();
    EXPECT_EQ(janela->AreaMdi()->subWindowList().size(), 3);
    EXPECT_FALSE(Habilitado("ItemJuncao"));
}

TEST_F(JanelasGrafico, OneChannelChartShowsChannelOneOnTheLeftOnly) {
    Abre();
    COLETA c = Documento(40 * 24 * 60 / 60);  // a reading an hour over 40 days
    for (size_t i = 0; i < c.Leituras.size(); ++i)
        c.Leituras[i].Momento = c.DataInicial + static_cast<double>(i) / 24;
    c.DataFinal = c.Leituras.back().Momento;
    janela->NovoGrafico("T", std::move(c), true);
    TFormGrafico* g = Janelas<TFormGrafico>()[0];
    EXPECT_TRUE(g->CheckBoxSerie1->isVisible());
    EXPECT_TRUE(g->CheckBoxSerie1->isChecked());
    EXPECT_FALSE(g->CheckBoxSerie2->isVisible());
    EXPECT_EQ(g->CheckBoxSerie1->text(), ": ");  // the channel has no name
    EXPECT_EQ(g->TheChart->numSeries(), 1);
    QCustomPlot* plot = g->TheChart->plot();
    ASSERT_EQ(plot->legend->itemCount(), 1);
    EXPECT_EQ(plot->graph(0)->name(), "Canal 1");
    EXPECT_EQ(plot->yAxis->label(), "ºC");
    EXPECT_FALSE(plot->yAxis2->visible());
    EXPECT_EQ(plot->xAxis->label(),
              "Primeira aquisição: 01/03/2004 08:00:00   Última aquisição: 10/04/2004 07:00:00");
    // Value axis from the widened raw bounds, one decimal.
    EXPECT_DOUBLE_EQ(g->TheChart->minimo(dativa::Eixo::Esquerdo), 8.0);
    EXPECT_DOUBLE_EQ(g->TheChart->maximo(dativa::Eixo::Esquerdo), 22.0);

    // The box shows and hides its series.
    g->CheckBoxSerie1->click();
    EXPECT_FALSE(g->TheChart->serieVisivel(0));
    g->CheckBoxSerie1->click();
    EXPECT_TRUE(g->TheChart->serieVisivel(0));
}

TEST_F(JanelasGrafico, TwoChannelChartUsesBothAxesAndSingleScale) {
    Abre();
    janela->NovoGrafico("T", Documento(10, 2), true);
    TFormGrafico* g = Janelas<TFormGrafico>()[0];
    EXPECT_EQ(g->TheChart->numSeries(), 2);
    EXPECT_TRUE(g->CheckBoxSerie2->isVisible());
    // The right axis shows channel 2 with its title and bounds.
    QCPAxis* direito = g->TheChart->plot()->yAxis2;
    EXPECT_TRUE(direito->visible());
    EXPECT_TRUE(direito->tickLabels());
    EXPECT_EQ(direito->label(), "ºC");
    EXPECT_EQ(g->TheChart->plot()->graph(1)->valueAxis(), direito);
    EXPECT_DOUBLE_EQ(g->TheChart->minimo(dativa::Eixo::Direito), 0.0);
    EXPECT_DOUBLE_EQ(g->TheChart->maximo(dativa::Eixo::Direito), 10.0);
    g->CheckBoxEscala->click();
    EXPECT_DOUBLE_EQ(g->TheChart->minimo(dativa::Eixo::Esquerdo), 0.0);
    EXPECT_DOUBLE_EQ(g->TheChart->maximo(dativa::Eixo::Direito), 22.0);
    g->CheckBoxEscala->click();
    EXPECT_DOUBLE_EQ(g->TheChart->minimo(dativa::Eixo::Esquerdo), 8.0);
}

// A zoom whose limits fall between readings exports the readings inside them.
TEST_F(JanelasGrafico, ExportOfAZoomedChartWritesTheReadingsInView) {
    Abre();
    janela->NovoGrafico("T", Documento(10), true);
    TFormGrafico* g = Janelas<TFormGrafico>()[0];
    const auto& l = g->Coleta().Leituras;
    const double meioMinuto = 30.0 / 86400;
    ASSERT_TRUE(g->TheChart->setaLimites(dativa::Eixo::Inferior, l[2].Momento - meioMinuto,
                                         l[6].Momento + meioMinuto));
    Escolhe(pasta / "zoom.txt");
    Acao("ItemExportar")->trigger();
    EXPECT_EQ(Le(pasta / "zoom.txt"), dativa::TextoExportacao(g->Coleta(), 3, 7));
}

// The windows' close-all asks every unsaved chart; Cancel keeps that one and the walk goes on.
TEST_F(JanelasGrafico, CloseAllAsksEveryUnsavedChart) {
    Abre();
    for (const char* nome : {"A", "B", "C"})
        janela->NovoGrafico(nome, Documento(3), false);
    int perguntas = 0;
    dativa::InstalaMensagem(
        [&](const std::string& texto, const std::string&, dativa::Icone, dativa::Botoes) {
            mensagens.push_back(texto);
            // The first asked (the last opened) is kept, the others closed unsaved.
            return ++perguntas == 1 ? dativa::Resposta::Cancela : dativa::Resposta::Nao;
        });
    Acao("ItemFechar")->trigger();
    EXPECT_EQ(mensagens, (std::vector<std::string>{"Deseja salvar o gráfico \"C\" ?",
                                                   "Deseja salvar o gráfico \"B\" ?",
                                                   "Deseja salvar o gráfico \"A\" ?"}));
    Esvazia();
    const auto restantes = Janelas<TFormGrafico>();
    ASSERT_EQ(restantes.size(), 1u);
    EXPECT_EQ(restantes[0]->Nome(), "C");
}

// Chart windows open apart from one another: a second and a third one cascade.
TEST_F(JanelasGrafico, FurtherChartsCascade) {
    Abre();
    for (const char* nome : {"A", "B", "C"})
        janela->NovoGrafico(nome, Documento(3), true);
    const auto graficos = Janelas<TFormGrafico>();
    ASSERT_EQ(graficos.size(), 3u);
    for (size_t i = 1; i < graficos.size(); ++i) {
        const QPoint antes = Moldura(graficos[i - 1])->pos(), agora = Moldura(graficos[i])->pos();
        EXPECT_GT(agora.x(), antes.x());
        EXPECT_GT(agora.y(), antes.y());
        EXPECT_EQ(Moldura(graficos[i])->size(), Moldura(graficos[0])->size());
    }
}

TEST_F(JanelasGrafico, ExportCopyAndPrintActOnTheCurrentChart) {
    Abre();
    janela->NovoGrafico("T", Documento(5), true);
    TFormGrafico* g = Janelas<TFormGrafico>()[0];

    Escolhe(pasta / "export.txt");
    Acao("ItemExportar")->trigger();
    EXPECT_EQ(Le(pasta / "export.txt"), dativa::TextoExportacao(g->Coleta(), 1, 5));

    // The second filter writes CSV for spreadsheets.
    Escolhe(pasta / "export.csv", 2);
    Acao("ItemExportar")->trigger();
    EXPECT_EQ(pedidos.back().filtro, "Arquivos texto (*.txt)|*.txt|CSV (*.csv)|*.csv");
    EXPECT_EQ(Le(pasta / "export.csv"), dativa::TextoCsv(g->Coleta(), 1, 5));

    QGuiApplication::clipboard()->clear();
    Acao("ItemCopiar")->trigger();
    EXPECT_FALSE(QGuiApplication::clipboard()->pixmap().isNull());

    Acao("ItemImprimir")->trigger();
    const std::string pdf = Le(pasta / "grafico.pdf");
    EXPECT_EQ(pdf.substr(0, 4), "%PDF");
    EXPECT_TRUE(Habilitado("ItemImprimir"));
    EXPECT_TRUE(mensagens.empty());
}

}  // namespace
}  // namespace teste

namespace teste {
namespace {

TEST_F(JanelasGrafico, JunctionOfTheOpenChartsSavesAndReopensFromItsFile) {
    Abre();
    janela->NovoGrafico("A", Documento(5), true);
    Acao("ItemJuncao")->trigger();  // disabled with one chart: nothing happens
    EXPECT_TRUE(mensagens.empty());
    janela->NovoGrafico("B", Documento(5), true);
    Acao("ItemJuncao")->trigger();
    TFormJuncao* juncao = janela->JuncaoAtual();
    ASSERT_NE(juncao, nullptr);
    EXPECT_EQ(janela->AreaMdi()->activeSubWindow(), Moldura(juncao));
    EXPECT_EQ(juncao->Dados().Nodos.size(), 2u);
    for (const char* nome : {"ItemSalvar", "ItemImprimir", "ItemCopiar", "ItemZoomMais"})
        EXPECT_TRUE(Habilitado(nome)) << nome;
    for (const char* nome : {"ItemExportar", "ItemDados", "ItemFaixaZoom"})
        EXPECT_FALSE(Habilitado(nome)) << nome;

    Escolhe(pasta / "j.djn");
    Acao("ItemSalvar")->trigger();
    EXPECT_TRUE(juncao->Gravado());
    Acao("ItemImprimir")->trigger();
    EXPECT_EQ(Le(pasta / "grafico.pdf").substr(0, 4), "%PDF");

    Escolhe(pasta / "j.djn", 2);
    Acao("ItemAbrir")->trigger();
    TFormJuncao* reaberta = janela->JuncaoAtual();
    ASSERT_NE(reaberta, juncao);
    EXPECT_EQ(dativa::TextoDjn(reaberta->Dados()), dativa::TextoDjn(juncao->Dados()));
    EXPECT_TRUE(mensagens.empty()) << mensagens.front();
    // At the same size both show the same time labels; the legend names the charts it can.
    Moldura(reaberta)->resize(Moldura(juncao)->size());
    QApplication::processEvents();
    for (TFormJuncao* j : {juncao, reaberta})
        j->ChartJuncao->redesenha();
    const auto rotulos = juncao->ChartJuncao->plot()->xAxis->tickVectorLabels();
    EXPECT_GE(rotulos.size(), 4);
    EXPECT_EQ(reaberta->ChartJuncao->plot()->xAxis->tickVectorLabels(), rotulos);
    EXPECT_EQ(juncao->ChartJuncao->plot()->graph(1)->name(), "A - Canal 1 ºC");
    EXPECT_EQ(juncao->ChartJuncao->plot()->graph(2)->name(), "B - Canal 1 ºC");
    EXPECT_EQ(reaberta->ChartJuncao->plot()->graph(2)->name(), "Gráfico 2 - Canal 1 ºC");

    // Close all takes the junctions too; saved ones ask nothing.
    Acao("ItemFechar")->trigger();
    Esvazia();
    EXPECT_TRUE(janela->AreaMdi()->subWindowList().isEmpty());
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(JanelasGrafico, JunctionBeyondEightChannelsIsRefused) {
    Abre();
    for (int i = 0; i < 5; ++i)
        janela->NovoGrafico(QString::number(i), Documento(3, 2), true);
    Acao("ItemJuncao")->trigger();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0], "O número de canais excede a resolução do gráfico");
    EXPECT_EQ(janela->JuncaoAtual(), nullptr);
}

}  // namespace
}  // namespace teste

namespace teste {
namespace {

// The configure command opens the dialog of the logger's model; a first-generation logger is
// refused outside debug mode.
TEST_F(JanelasGrafico, ConfigureOpensTheDialogOfTheLoggersModel) {
    const struct {
        int modelo;
        const char* dialogo;
    } casos[] = {{1, "dativa::TFrmConfigAquaval"}, {2, "dativa::TFrmConfigCounter"}, {0, ""}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.modelo);
        const nlohmann::json estado = {{"config", {{"model", caso.modelo}}}};
        std::ofstream(pasta / "logger.json") << estado.dump(2);
        sim =
            std::make_unique<Simulador>(std::vector<std::string>{"--state", pasta / "logger.json"});
        Ini("PORTAS", "COM1", sim->Caminho());
        Ini("COMUNICACAO", "PORTA", "1");
        Abre();
        ASSERT_TRUE(janela->PortaAberta());
        mensagens.clear();
        EXPECT_EQ(FechaDialogoDe("ItemConfigurar"), caso.dialogo);
        if (caso.modelo == 0) {
            ASSERT_EQ(mensagens.size(), 1u);
            EXPECT_EQ(mensagens[0],
                      "Esta versão do Dativa II não pode ser usada com este modelo de Tessel.");
        }
        EXPECT_TRUE(Habilitado("ItemConfigurar"));
        janela.reset();
        sim.reset();
    }
}

}  // namespace
}  // namespace teste

namespace teste {
namespace {

// The monitor opens on the logger and gives the logger commands back when it closes; the debug
// button shows the three diagnostic windows created with the main window.
TEST_F(JanelasGrafico, MonitorAndDiagnosticWindowsOpenFromTheMainWindow) {
    Logger({100});
    Ini("COMUNICACAO", "DEBUG", "TRUE");
    Abre();
    ASSERT_TRUE(janela->PortaAberta());
    EXPECT_EQ(FechaDialogoDe("ItemMonitorar"), "dativa::TFrmMonitor");
    EXPECT_TRUE(Habilitado("ItemMonitorar"));

    for (QWidget* w :
         {janela->FrmFramesRecebidos(), janela->FrmParametros(), janela->FrmComandos()})
        EXPECT_FALSE(w->isVisible());
    Acao("spbDebug")->trigger();
    // Inside the work area, frames included: the menu, the toolbar and the status bar stay
    // in sight.
    const QWidget* mdi = janela->AreaMdi();
    const QRect area(mdi->mapToGlobal(QPoint(0, 0)), mdi->size());
    const auto global = [](const QWidget* w) {
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    };
    for (QWidget* w :
         {janela->FrmFramesRecebidos(), janela->FrmParametros(), janela->FrmComandos()}) {
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(area.contains(w->frameGeometry()))
            << w->frameGeometry().x() << "," << w->frameGeometry().y();
        for (const QWidget* barra : {static_cast<const QWidget*>(janela->menuBar()),
                                     static_cast<const QWidget*>(janela->statusBar()),
                                     static_cast<const QWidget*>(janela->findChild<QToolBar*>())})
            EXPECT_FALSE(global(barra).intersects(w->frameGeometry()));
    }
}

// The export dialog starts in the folder of the last export, kept in the settings file for the
// next run, proposes the chart's name with the export's extension and offers to save, even
// where a folder has the chart's name (the archive makes one per title).
TEST_F(JanelasGrafico, TheExportDialogOpensInTheLastExportFolderWithTheChartsNameToSave) {
    const std::string ultima = pasta / "exportados";
    std::filesystem::create_directories(ultima + "/TANQUE 3");
    Abre();
    janela->NovoGrafico("TANQUE 3", Documento(3), false);
    Escolhe(ultima + "/antes.txt");
    Acao("ItemExportar")->trigger();
    ASSERT_TRUE(std::filesystem::exists(ultima + "/antes.txt"));
    janela->close();
    janela.reset();

    Abre();
    janela->NovoGrafico("TANQUE 3", Documento(3), false);
    dativa::InstalaDialogos({}, {});
    QString pastaDialogo, nome, botao, nomeCsv;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        pastaDialogo = d->directory().absolutePath();
        auto* campo = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        nome = campo ? campo->text() : QString();
        const auto* caixa = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        for (QAbstractButton* b : caixa->buttons())
            if (caixa->buttonRole(b) == QDialogButtonBox::AcceptRole) botao = b->text();
        d->selectNameFilter(d->nameFilters().value(1));
        emit d->filterSelected(d->nameFilters().value(1));
        nomeCsv = campo ? campo->text() : QString();
        d->reject();
    });
    vigia.start(10);
    Acao("ItemExportar")->trigger();
    vigia.stop();
    EXPECT_EQ(pastaDialogo, QString::fromStdString(ultima));
    EXPECT_EQ(nome, QString("TANQUE 3.txt"));
    EXPECT_EQ(botao.remove(u'&'), QFileDialog::tr("&Save").remove(u'&'));
    EXPECT_EQ(nomeCsv, QString("TANQUE 3.csv"));
}

// Whatever dialog a command shows, once it closes the keys are back on the active chart: the
// menu keys and F5 work without a click.
TEST_F(JanelasGrafico, TheKeysComeBackToTheActiveChartAfterEveryDialog) {
    std::ofstream(pasta / "logger.json") << nlohmann::json{{"config", {{"model", 2}}}}.dump();
    sim = std::make_unique<Simulador>(std::vector<std::string>{"--state", pasta / "logger.json"});
    Ini("PORTAS", "COM1", sim->Caminho());
    Ini("COMUNICACAO", "PORTA", "1");
    Abre();
    ASSERT_TRUE(janela->PortaAberta());
    janela->NovoGrafico("TANQUE 3", Documento(30), false);
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    QWidget* grafico = Janelas<TFormGrafico>()[0];
    // The real dialogs and boxes, closed as soon as they show.
    dativa::InstalaDialogos({}, {});
    dativa::InstalaHooksQt();
    const struct {
        const char* comando;
        const char* dialogo;
    } casos[] = {
        {"ItemExportar", "QFileDialog"},
        {"ItemAbrir", "QFileDialog"},
        {"ItemImprimir", "QPrintDialog"},
        {"ItemFaixaZoom", "dativa::TFrmFaixaZoom"},
        {"ItemLimites", "dativa::TFrmLimites"},
        {"ItemParar", "QMessageBox"},  // its question, closed: nothing is sent
        {"ItemConfigurar", "dativa::TFrmConfigCounter"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.comando);
        grafico->setFocus();
        EXPECT_EQ(FechaDialogoDe(caso.comando), caso.dialogo);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QWidget* foco = QApplication::focusWidget();
            return QApplication::activeWindow() == janela.get() && foco &&
                   (foco == grafico || grafico->isAncestorOf(foco));
        })) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "no focus");
    }
    GravaMensagens();
}

// A collection is on disk before its chart opens: in the archive folder, under the template's
// name, the very bytes a save writes; the chart itself still opens unsaved.
TEST_F(JanelasGrafico, CollectionIsArchivedBeforeItsChartOpensUnsaved) {
    Logger({100, 200, 300});
    Ini("ARQUIVO", "PASTA", pasta / "arquivo");
    Ini("ARQUIVO", "MODELO", "{titulo}/{inicio:yyyy-mm-dd}.dtv");
    Abre();
    ASSERT_TRUE(janela->PortaAberta());
    Acao("ItemColetarDados")->trigger();
    const auto graficos = Janelas<TFormGrafico>();
    ASSERT_EQ(graficos.size(), 1u);
    EXPECT_FALSE(graficos[0]->GraficoSalvo());
    const std::string arquivado = pasta / "arquivo/TANQUE 3/2006-05-03.dtv";
    ASSERT_TRUE(std::filesystem::exists(arquivado)) << (mensagens.empty() ? "" : mensagens[0]);
    const auto* barra = janela->findChild<QLabel*>(QStringLiteral("lblEstado"));
    ASSERT_NE(barra, nullptr);
    EXPECT_TRUE(barra->text().contains(QString::fromStdString("arquivada em " + arquivado)))
        << barra->text().toStdString();

    Escolhe(pasta / "salvo.dtv");
    Acao("ItemSalvar")->trigger();
    ASSERT_TRUE(graficos[0]->GraficoSalvo());
    EXPECT_EQ(Le(arquivado), Le(pasta / "salvo.dtv"));

    // The next collection of the same logger gets a numbered name; the first stays.
    const std::string antes = Le(arquivado);
    Acao("ItemColetarDados")->trigger();
    EXPECT_EQ(Janelas<TFormGrafico>().size(), 2u);
    EXPECT_EQ(Le(arquivado), antes);
    EXPECT_TRUE(std::filesystem::exists(pasta / "arquivo/TANQUE 3/2006-05-03-2.dtv"));
    EXPECT_TRUE(mensagens.empty()) << mensagens[0];
}

// An archive that is switched off writes nothing; one that cannot be written warns, and the
// chart opens all the same.
TEST_F(JanelasGrafico, ArchiveOffOrUnwritableStillOpensTheChart) {
    Logger({100});
    Ini("ARQUIVO", "PASTA", pasta / "arquivo");
    Ini("ARQUIVO", "ATIVO", "FALSE");
    Abre();
    Acao("ItemColetarDados")->trigger();
    EXPECT_EQ(Janelas<TFormGrafico>().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(pasta / "arquivo"));
    EXPECT_TRUE(mensagens.empty());

    std::ofstream(pasta / "arquivo") << "um arquivo onde iria a pasta";
    Ini("ARQUIVO", "ATIVO", "TRUE");
    Acao("ItemColetarDados")->trigger();
    EXPECT_EQ(Janelas<TFormGrafico>().size(), 2u);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].rfind("Não foi possível criar o arquivo nem sua pasta: ", 0), 0u)
        << mensagens[0];
    const auto* barra = janela->findChild<QLabel*>(QStringLiteral("lblEstado"));
    EXPECT_TRUE(barra->text().endsWith(QStringLiteral("coleta não arquivada")))
        << barra->text().toStdString();
    EXPECT_EQ(Le(pasta / "arquivo"), "um arquivo onde iria a pasta");
}

}  // namespace
}  // namespace teste
