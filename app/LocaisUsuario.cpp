/*
 * Reads and writes the remembered places in the settings file and works out the user's folders.
 * Each read or write opens the file at CaminhoIni() again through ArquivoIni. File and folder
 * names pass through EnderecoDeCaminho and CaminhoDeEndereco as file addresses, and the window's
 * geometry and bar state are stored as base64 text. Dialog folders are keyed "Pasta.<kind>" in
 * LOCAIS and fall back to the documents folder, which itself falls back to the home folder.
 */
#include "LocaisUsuario.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QStandardPaths>
#include <QUrl>

#include "ArquivoIni.h"
#include "RegrasMenu.h"

namespace dativa {

namespace {

constexpr const char* kSecaoLocais = "LOCAIS";

std::optional<std::string> LeIni(const char* secao, const QString& chave) {
    return ArquivoIni(CaminhoIni()).Le(secao, chave.toStdString());
}

bool GravaIni(const char* secao, const QString& chave, const QString& valor) {
    return ArquivoIni(CaminhoIni()).Grava(secao, chave.toStdString(), valor.toStdString());
}

// A missing key gives an empty array, which RestauraJanela takes as nothing saved.
QByteArray LeBytes(const QString& chave) {
    const auto valor = LeIni(kSecaoLocais, chave);
    return valor ? QByteArray::fromBase64(QByteArray::fromStdString(*valor)) : QByteArray();
}

}  // namespace

QString EnderecoDeCaminho(const QString& caminho) {
    if (caminho.isEmpty()) return {};
    return QUrl::fromLocalFile(QFileInfo(caminho).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

QString CaminhoDeEndereco(const QString& endereco) {
    // Malformed text, and addresses that are not local files, give an empty path.
    const QUrl url(endereco, QUrl::StrictMode);
    return url.isValid() && url.isLocalFile() ? url.toLocalFile() : QString();
}

QString LeCaminhoIni(const char* secao, const QString& chave) {
    const auto valor = LeIni(secao, chave);
    return valor ? CaminhoDeEndereco(QString::fromStdString(*valor)) : QString();
}

bool GravaCaminhoIni(const char* secao, const QString& chave, const QString& caminho) {
    const QString endereco = EnderecoDeCaminho(caminho);
    // Unchanged keys are not written again: every write rewrites the whole file.
    if (LeIni(secao, chave).value_or("") == endereco.toStdString()) return true;
    return GravaIni(secao, chave, endereco);
}

QString PastaDocumentos() {
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
}

QString PastaDoDialogo(const QString& tipo) {
    const QString pasta = LeCaminhoIni(kSecaoLocais, QStringLiteral("Pasta.") + tipo);
    // A remembered folder that no longer exists falls back to the documents folder.
    return !pasta.isEmpty() && QFileInfo(pasta).isDir() ? pasta : PastaDocumentos();
}

void GuardaPastaDoDialogo(const QString& tipo, const QString& arquivoEscolhido) {
    GravaCaminhoIni(kSecaoLocais, QStringLiteral("Pasta.") + tipo,
                    QFileInfo(arquivoEscolhido).absolutePath());
}

void GuardaJanela(const QMainWindow& janela) {
    GravaIni(kSecaoLocais, QStringLiteral("Janela"),
             QString::fromLatin1(janela.saveGeometry().toBase64()));
    GravaIni(kSecaoLocais, QStringLiteral("Barras"),
             QString::fromLatin1(janela.saveState().toBase64()));
}

bool RestauraJanela(QMainWindow& janela) {
    const QByteArray geometria = LeBytes(QStringLiteral("Janela"));
    // The bar state is applied only after the geometry was restored; when there is no geometry or
    // it is rejected, nothing is applied and the caller gets false.
    if (geometria.isEmpty() || !janela.restoreGeometry(geometria)) return false;
    janela.restoreState(LeBytes(QStringLiteral("Barras")));
    return true;
}

QString ArquivoImpressao(const QString& legendaGrafico) {
    QString nome = QString::fromStdString(NomeParaSalvar(legendaGrafico.toStdString())).trimmed();
    // A chart opened from a file is captioned with the file's name: "tanque.dtv" prints as
    // "tanque.pdf".
    for (const char* extensao : {".dtv", ".djn"})
        if (nome.endsWith(QLatin1String(extensao), Qt::CaseInsensitive)) nome.chop(4);
    // A caption that leaves no name prints as "Dativa II.pdf".
    if (nome.isEmpty()) nome = QStringLiteral("Dativa II");
    return QDir(PastaDocumentos()).filePath(nome + QStringLiteral(".pdf"));
}

QString CaminhoFrames() {
    QString dados = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules require, and the home default is used.
    if (dados.isEmpty() || QDir::isRelativePath(dados))
        dados = QDir::homePath() + QStringLiteral("/.local/share");
    return dados + QStringLiteral("/dativa/Frames.txt");
}

}  // namespace dativa
