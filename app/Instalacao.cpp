/*
 * Builds the installation report: one line for each library, the help folder, the settings file
 * and the frame trace file, with the not-found text for any place that came back empty.
 */
#include "Instalacao.h"

#include "ArquivoIni.h"
#include "Bibliotecas.h"
#include "JanelaAjuda.h"
#include "LocaisUsuario.h"
#include "Textos.h"

namespace dativa {

namespace {
constexpr int kTextoNaoEncontrado = 390;
}  // namespace

QString DescreveLocais(bool& completa) {
    QString texto;
    const auto linha = [&texto](const QString& nome, const QString& local) {
        texto += nome + QStringLiteral(": ") +
                 (local.isEmpty() ? QString::fromStdString(Texto(kTextoNaoEncontrado)) : local) +
                 u'\n';
    };
    completa = true;
    for (const char* biblioteca : {"libComlinka.so", "libTEXTPACK_II.so", "libFORMEVAL_II.so"}) {
        const QString arquivo = QString::fromStdString(ArquivoBiblioteca(biblioteca).string());
        // Only a missing libComlinka.so clears `completa`; the other two libraries are listed but
        // do not count.
        if (arquivo.isEmpty() && biblioteca == std::string("libComlinka.so")) completa = false;
        linha(QString::fromLatin1(biblioteca), arquivo);
    }
    const QString ajuda = PastaAjuda();
    // A missing help folder also clears it: libComlinka found but no help pages gives false.
    completa = completa && !ajuda.isEmpty();
    linha(QStringLiteral("help"), ajuda);
    linha(QStringLiteral("DATIVA_II.INI"), QString::fromStdString(CaminhoIni().string()));
    linha(QStringLiteral("Frames.txt"), CaminhoFrames());
    return texto;
}

}  // namespace dativa
