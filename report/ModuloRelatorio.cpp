// libDativaRelatorio.so: the chart report for `dativa report`, which links no Qt and loads
// this module only for that command. It reads the chart file, builds the chart as the chart
// window would, whole range, off screen, and writes the PDF. Its messages go to the caller's
// function, so that dativa reports them as its own (JSON included).
#include <QApplication>
#include <QMdiArea>
#include <cstdio>
#include <memory>
#include <optional>

#include "ArquivoDtv.h"
#include "FormatoData.h"
#include "Mensagem.h"
#include "RegistroGraficos.h"
#include "TFormGrafico.h"
#include "Textos.h"

// Returns 0 when the PDF is written, 1 when a file could not be read or written (said through
// `mensagem`).
extern "C" __attribute__((visibility("default"))) int DativaRelatorioPdf(
    const char* dtv, const char* pdf, void (*mensagem)(const char* texto)) {
    using namespace dativa;
    if (!dtv || !pdf) return 1;
    if (mensagem)
        InstalaMensagem([mensagem](const std::string& texto, const std::string&, Icone, Botoes) {
            mensagem(texto.c_str());
            return Resposta::Ok;
        });
    // This module has its own copy of the program's texts and formats.
    IniciaFormatoDoLocale();
    CarregaIdioma();
    NomesDoIdioma();
    auto documento = LeArquivoDtv(dtv);
    if (!documento) return 1;

    std::optional<QApplication> aplicacao;
    if (!QCoreApplication::instance()) {
        // Qt's notes on its own set-up (no runtime folder, an off-screen platform) are no
        // concern of a command-line user: only its errors reach stderr.
        qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
            if (tipo == QtCriticalMsg || tipo == QtFatalMsg)
                std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
        });
        // No window is ever shown: the chart is drawn off screen, with or without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        static int argc = 1;
        static char nome[] = "dativa";
        static char* argv[] = {nome, nullptr};
        aplicacao.emplace(argc, argv);
    }
    QMdiArea mdi;
    RegistroGraficos registro(&mdi);
    auto grafico = std::make_unique<TFormGrafico>(registro);
    // Laid out as on a screen, never shown on one: the time labels are spaced by the width.
    grafico->setAttribute(Qt::WA_DontShowOnScreen);
    grafico->resize(1000, 560);
    grafico->show();
    grafico->Seta_Aquisicao(std::move(*documento));
    if (grafico->FalhaMontagem()) return 1;
    return grafico->GravaRelatorio(QString::fromLocal8Bit(pdf)) ? 0 : 1;
}
