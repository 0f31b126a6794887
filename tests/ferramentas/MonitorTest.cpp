// The on-line monitor against tessel-sim: what it reads when created, the strip chart of the
// last 10 readings with its axis limits and labels, the count texts of the bottom axis, and
// its failures. The timer's handler is driven by hand.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>

#include "Ambiente.h"
#include "Coleta.h"
#include "Grafico.h"
#include "TFrmMonitor.h"

namespace teste {
namespace {

using dativa::Eixo;

class Monitor : public LoggerSimulado {
protected:
    std::unique_ptr<dativa::TFrmMonitor> monitor;

    void Cria() { monitor = std::make_unique<dativa::TFrmMonitor>(logger); }
    // Shown as the main window shows it, but with the timer left to the test.
    void Mostra() {
        monitor->show();
        ASSERT_TRUE(monitor->tMonitor->isActive());
        monitor->tMonitor->stop();
    }
    void TearDown() override {
        monitor.reset();
        LoggerSimulado::TearDown();
    }
};

TEST_F(Monitor, ReadsTheLoggerWhenCreatedAndStartsWithAnEmptyChart) {
    Liga();
    Cria();
    ASSERT_TRUE(mensagens.empty()) << mensagens[0].texto;
    EXPECT_FALSE(monitor->Erro());
    EXPECT_EQ(monitor->windowTitle(), QStringLiteral("Monitor On-Line"));
    EXPECT_EQ(monitor->ckbEscalaUnica->text(), QStringLiteral("Escala única"));
    Mostra();
    EXPECT_EQ(monitor->lblDataHora->text(), QStringLiteral(" "));
    EXPECT_EQ(monitor->lblCanal1->text(), QStringLiteral(" "));
    EXPECT_TRUE(
        monitor->TituloEixoInferior().startsWith(QStringLiteral("Aquisições realizadas: ")));
    // Before any reading the left axis runs from 0 to 1.1 units of raw 1 (scale 1, 2 decimals).
    EXPECT_DOUBLE_EQ(monitor->grafico->minimo(Eixo::Esquerdo), 0.0);
    EXPECT_DOUBLE_EQ(monitor->grafico->maximo(Eixo::Esquerdo), 0.01 * 1.1);
    EXPECT_EQ(monitor->NumeroPontos(0), 0);
    EXPECT_FALSE(monitor->grafico->serieVisivel(1));
}

TEST_F(Monitor, KeepsTheLastTenReadingsAndWidensItsLimitsWithThem) {
    // A quick wave, so that the readings differ from one second to the next.
    Liga(R"({"channel1": {"base": 4000, "amplitude": 3000, "period_s": 7, "noise": 50}})");
    Cria();
    ASSERT_FALSE(monitor->Erro());
    Mostra();
    int minimo = 16383, maximo = 1;
    for (int i = 1; i <= 11; ++i) {
        monitor->tMonitorTimer();
        ASSERT_TRUE(mensagens.empty()) << mensagens[0].texto;
        ASSERT_TRUE(monitor->tMonitor->isActive());
        monitor->tMonitor->stop();
        EXPECT_EQ(monitor->NumeroPontos(0), std::min(i, 10));
        minimo = std::min<int>(minimo, logger.LeituraCanal1);
        maximo = std::max<int>(maximo, logger.LeituraCanal1);
        EXPECT_DOUBLE_EQ(monitor->grafico->minimo(Eixo::Esquerdo),
                         dativa::ValorEngenharia(minimo, 1, 2) * 0.9);
        EXPECT_DOUBLE_EQ(monitor->grafico->maximo(Eixo::Esquerdo),
                         dativa::ValorEngenharia(maximo, 1, 2) * 1.1);
        QApplication::processEvents();
        ::usleep(150000);  // lets the simulated signal move on
    }
    EXPECT_EQ(
        monitor->lblCanal1->text(),
        QStringLiteral("Canal 1: ") + QString::fromStdString(dativa::FormataNumero(
                                          dativa::ValorEngenharia(logger.LeituraCanal1, 1, 2), 2)));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                    .match(monitor->lblDataHora->text())
                    .hasMatch())
        << monitor->lblDataHora->text().toStdString();
    EXPECT_EQ(monitor->TituloEixoInferior(),
              QStringLiteral("Aquisições realizadas: %1").arg(logger.NumeroAquisicoes));
    // The strip spans at least nine seconds, however fast the readings came.
    EXPECT_GE(monitor->grafico->maximo(Eixo::Inferior) - monitor->grafico->minimo(Eixo::Inferior),
              9.0 / 86400.0 - 1e-9);

    if (const char* pasta = std::getenv("DATIVA_CAPTURA")) {
        QDir().mkpath(QString::fromLocal8Bit(pasta));
        monitor->grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/monitor.png"));
    }
}

TEST_F(Monitor, TheBottomAxisCountFollowsTheStartAndEndModes) {
    struct Caso {
        const char* nome;
        std::string estado;
        QString titulo;  // a prefix; empty count means any
        bool continua;
    };
    const Caso casos[] = {
        {"start by hand stops the monitor", R"({"config": {"start_mode": 2}})",
         QStringLiteral("Memória Ocupada: "), false},
        {"start by signal stops the monitor", R"({"config": {"start_mode": 4}})",
         QStringLiteral("Memória Ocupada: "), false},
        {"dated start and end", R"({"config": {"start_mode": 8, "end_mode": 8, "mode_flags": 1}})",
         QStringLiteral("Memória Ocupada: "), true},
        {"wrapped circular memory",
         R"({"config": {"end_mode": 2}, "memory": {"circular": true, "wrapped": true}})",
         QStringLiteral("Aquisições realizadas: 32766"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        monitor.reset();
        logger.FechaComunicacao(true);
        sim.reset();
        std::remove((pasta / "logger.json").c_str());
        Liga(c.estado);
        Cria();
        ASSERT_FALSE(monitor->Erro()) << (mensagens.empty() ? "" : mensagens[0].texto);
        Mostra();
        monitor->tMonitorTimer();
        EXPECT_TRUE(mensagens.empty());
        EXPECT_TRUE(monitor->TituloEixoInferior().startsWith(c.titulo))
            << monitor->TituloEixoInferior().toStdString();
        EXPECT_EQ(monitor->tMonitor->isActive(), c.continua);
    }
}

TEST_F(Monitor, AFailedReadingIsMarkedWarnedOnceAndAskedAgainAtGrowingIntervals) {
    Liga();
    Cria();
    Mostra();
    monitor->tMonitorTimer();
    ASSERT_TRUE(mensagens.empty()) << mensagens[0].texto;
    monitor->tMonitor->stop();
    const QString contagem = monitor->TituloEixoInferior();
    const QString hora = monitor->lblDataHora->text().mid(11);
    const QString valor = monitor->lblCanal1->text();

    logger.FechaComunicacao(true);
    // Asked again after 1 s, then 2 s, 4 s ... up to 30 s, and the count text says when.
    const int esperas[] = {1, 2, 4, 8, 16, 30, 30};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        monitor->tMonitorTimer();
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0].texto, "Erro na aquisição de dados.");
        EXPECT_EQ(mensagens[0].icone, dativa::Icone::Aviso);
        EXPECT_TRUE(monitor->Erro());
        EXPECT_TRUE(monitor->tMonitor->isActive());
        EXPECT_EQ(monitor->tMonitor->interval(), esperas[i] * 1000);
        monitor->tMonitor->stop();
        EXPECT_EQ(monitor->TituloEixoInferior(),
                  contagem + QStringLiteral(" \u2014 Falha na leitura. Último valor às ") + hora +
                      QStringLiteral(". Nova tentativa em %1 s.").arg(esperas[i]));
        EXPECT_EQ(monitor->NumeroPontos(0), 1);
        EXPECT_EQ(monitor->lblCanal1->text(), valor);
    }
}

TEST_F(Monitor, AFailureBeforeAnyReadingHasNoLastValue) {
    Liga();
    Cria();
    Mostra();
    logger.FechaComunicacao(true);
    monitor->tMonitorTimer();
    EXPECT_EQ(monitor->TituloEixoInferior(),
              QStringLiteral("Aquisições realizadas: %1 \u2014 Falha na leitura. Nova tentativa "
                             "em 1 s.")
                  .arg(logger.NumeroAquisicoes));
    EXPECT_EQ(monitor->NumeroPontos(0), 0);
}

// The adapter unplugged and plugged back under the same name while the monitor runs: the
// readings fail while it is gone and resume by themselves when it is back.
TEST_F(Monitor, ResumesWhenTheLoggerIsBackAfterAReplug) {
    // Created with four answers (configuration and clock), one reading of two, then unplugged.
    // Gone for 5 s: a loaded machine must not reach the failing reading after it is back.
    Liga({}, {"--link", pasta / "linha", "--replug", "6:5000"});
    Cria();
    ASSERT_FALSE(monitor->Erro()) << (mensagens.empty() ? "" : mensagens[0].texto);
    Mostra();
    monitor->tMonitorTimer();
    ASSERT_TRUE(mensagens.empty()) << mensagens[0].texto;
    monitor->tMonitor->stop();

    monitor->tMonitorTimer();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(monitor->Erro());
    EXPECT_TRUE(monitor->TituloEixoInferior().contains(QStringLiteral("Falha na leitura.")));
    EXPECT_TRUE(monitor->tMonitor->isActive());
    monitor->tMonitor->stop();

    ASSERT_FALSE(sim->ProximaLinha(20000).empty());  // plugged back
    monitor->tMonitorTimer();
    EXPECT_EQ(mensagens.size(), 1u);
    EXPECT_FALSE(monitor->Erro());
    EXPECT_EQ(monitor->TituloEixoInferior(),
              QStringLiteral("Aquisições realizadas: %1").arg(logger.NumeroAquisicoes));
    EXPECT_EQ(monitor->NumeroPontos(0), 2);
    EXPECT_TRUE(monitor->tMonitor->isActive());
    EXPECT_EQ(monitor->tMonitor->interval(), 1000);  // back to a reading a second
}

TEST_F(Monitor, ASilentLoggerIsReportedAtCreationAndTheMonitorIsNotShown) {
    Liga({}, {"--silent", "1000"});
    Cria();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].texto,
              "Erro na leitura dos parâmetros de configuração.\nVerifique o cabo, a porta "
              "escolhida e se o Tessel está ligado e acordado.");
    EXPECT_TRUE(monitor->Erro());
    monitor->show();  // even if shown, an erred monitor reads nothing
    EXPECT_FALSE(monitor->tMonitor->isActive());
}

TEST_F(Monitor, ClosingStopsTheReadings) {
    Liga();
    Cria();
    monitor->show();
    EXPECT_TRUE(monitor->tMonitor->isActive());
    monitor->reject();
    EXPECT_FALSE(monitor->tMonitor->isActive());
}

}  // namespace
}  // namespace teste
