// Dativa II: the desktop program. "Dativa_II FILE..." opens each chart (.dtv) or junction
// (.djn) file given; "--locais" tells where the program finds its parts, without a window.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstring>

#include "FormatoData.h"
#include "Geral.h"
#include "Identidade.h"
#include "Instalacao.h"
#include "MensagemQt.h"
#include "TFormPrinc.h"
#include "Textos.h"
#include "TraducaoQt.h"

namespace {

constexpr int kTextoDescricao = 396, kTextoArquivos = 397, kTextoLocais = 398,
              kSintaxeArquivos = 399;

// The help and the refusals speak the program's language: its own texts from the table, Qt's
// ("Usage", "Options", "Unknown option") from Qt's catalogue of that language.
void CarregaIdiomaDaLinha() {
    dativa::CarregaIdioma();
    dativa::InstalaTraducoesQt();
}

void ConfiguraLinhaComando(QCommandLineParser& linha) {
    QCoreApplication::setApplicationName(QStringLiteral("Dativa II"));
    QCoreApplication::setApplicationVersion(
        QString::fromStdString(dativa::FormataVersao(dativa::VERSAO_PROGRAMA)));
    linha.setApplicationDescription(dativa::TextoQ(kTextoDescricao));
    linha.addHelpOption();
    linha.addVersionOption();
    linha.addOption({QStringLiteral("locais"), dativa::TextoQ(kTextoLocais)});
    linha.addPositionalArgument(QStringLiteral("arquivos"), dativa::TextoQ(kTextoArquivos),
                                dativa::TextoQ(kSintaxeArquivos));
}

// Answers that need no window, so that they work without a display.
bool SoTexto(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        for (const char* opcao : {"-h", "--help", "--help-all", "-v", "--version", "--locais"})
            if (std::strcmp(argv[i], opcao) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCommandLineParser linha;
    if (SoTexto(argc, argv)) {
        QCoreApplication app(argc, argv);
        CarregaIdiomaDaLinha();
        ConfiguraLinhaComando(linha);
        linha.process(app);  // help and version end here
        bool completa = false;
        std::fputs(dativa::DescreveLocais(completa).toLocal8Bit().constData(), stdout);
        return completa ? 0 : 1;
    }
    QApplication app(argc, argv);
    ConfiguraLinhaComando(linha);
    // The main window loads the language as it shows; a command line it refuses needs it first.
    if (!linha.parse(QCoreApplication::arguments())) {
        CarregaIdiomaDaLinha();
        QCommandLineParser traduzida;
        ConfiguraLinhaComando(traduzida);
        traduzida.process(app);  // says what is wrong and ends
    }
    dativa::IniciaFormatoDoLocale();
    dativa::InstalaHooksQt();
    dativa::TFormPrinc janela;
    janela.show();
    for (const QString& arquivo : linha.positionalArguments())
        janela.AbreArquivo(arquivo);
    return app.exec();
}
