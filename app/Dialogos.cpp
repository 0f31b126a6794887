#include "Dialogos.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

#include "LocaisUsuario.h"

namespace dativa {

namespace {

EscolheArquivo& escolheArquivo() {
    static EscolheArquivo f;
    return f;
}

EscolheImpressora& escolheImpressora() {
    static EscolheImpressora f;
    return f;
}

}  // namespace

QStringList FiltrosQt(const QString& filtro) {
    // Description and pattern alternate; the description already shows the pattern.
    const QStringList partes = filtro.split(u'|');
    QStringList filtros;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2)
        filtros << QStringLiteral("%1 (%2)").arg(
            partes[i].section(u'(', 0, 0).trimmed(),
            partes[i + 1].split(u';', Qt::SkipEmptyParts).join(u' '));
    return filtros;
}

namespace {

std::optional<ArquivoEscolhido> MostraDialogoArquivo(QWidget* pai, const PedidoArquivo& pedido) {
    QFileDialog dialogo(pai, pedido.titulo, pedido.pasta);
    const QStringList filtros = FiltrosQt(pedido.filtro);
    dialogo.setNameFilters(filtros);
    dialogo.setDefaultSuffix(pedido.extensao);
    // A name typed without an extension takes the chosen filter's ("*.csv"), else the default;
    // a proposed name changes its extension with the filter.
    QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo, [&](const QString& f) {
        const QString padrao = f.section(u'(', 1).section(u')', 0, 0).section(u' ', 0, 0);
        const bool simples = padrao.startsWith(u"*.") && padrao.indexOf(u'*', 1) < 0;
        const QString antes = dialogo.defaultSuffix();
        dialogo.setDefaultSuffix(simples ? padrao.mid(2) : pedido.extensao);
        auto* campo = dialogo.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (campo && !antes.isEmpty() && campo->text().endsWith(u'.' + antes, Qt::CaseInsensitive))
            campo->setText(campo->text().chopped(antes.size()) + dialogo.defaultSuffix());
    });
    if (pedido.salvar) {
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setFileMode(QFileDialog::AnyFile);
        // Without a name to propose the dialog only starts in the folder: selecting the folder
        // itself would open its parent with the folder's name as the file's. A name is proposed
        // with its extension: bare, it may be a folder's there ("TANQUE 3" beside the archive's
        // "TANQUE 3"), and the dialog would offer to open that folder instead of saving.
        QString nome = pedido.nome;
        if (!nome.isEmpty() && !pedido.extensao.isEmpty() &&
            QFileInfo(nome).suffix().compare(pedido.extensao, Qt::CaseInsensitive) != 0)
            nome += u'.' + pedido.extensao;
        if (!nome.isEmpty()) dialogo.selectFile(QDir(pedido.pasta).filePath(nome));
    } else {
        dialogo.setAcceptMode(QFileDialog::AcceptOpen);
        dialogo.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return std::nullopt;
    const auto indice = filtros.indexOf(dialogo.selectedNameFilter());
    return ArquivoEscolhido{dialogo.selectedFiles().first(), indice < 0 ? 1 : int(indice) + 1};
}

}  // namespace

std::optional<ArquivoEscolhido> PedeArquivo(QWidget* pai, const PedidoArquivo& pedido) {
    const QString tipo =
        (pedido.salvar ? QStringLiteral("Salvar.") : QStringLiteral("Abrir.")) + pedido.extensao;
    PedidoArquivo comPasta = pedido;
    comPasta.pasta = PastaDoDialogo(tipo);
    auto escolhido =
        escolheArquivo() ? escolheArquivo()(comPasta) : MostraDialogoArquivo(pai, comPasta);
    if (escolhido) GuardaPastaDoDialogo(tipo, escolhido->caminho);
    return escolhido;
}

bool PedeImpressora(QWidget* pai, QPrinter& impressora, const QString& legenda) {
    const QString proposto = ArquivoImpressao(legenda);
    impressora.setDocName(QFileInfo(proposto).completeBaseName());
    if (escolheImpressora()) return escolheImpressora()(impressora);
    QPrintDialog dialogo(&impressora, pai);
    // The dialog proposes its file name once, when it is built, from the folder the program
    // was started in ("print.pdf" at worst). A folder already chosen for this printer stays;
    // the name is always this document's, so that printing another chart never proposes to
    // overwrite the last one's file.
    const QString anterior = impressora.outputFileName();
    if (auto* nome = dialogo.findChild<QLineEdit*>(QStringLiteral("filename")))
        nome->setText(anterior.isEmpty()
                          ? proposto
                          : QFileInfo(anterior).dir().filePath(QFileInfo(proposto).fileName()));
    return dialogo.exec() == QDialog::Accepted;
}

void InstalaDialogos(EscolheArquivo arquivo, EscolheImpressora impressora) {
    escolheArquivo() = std::move(arquivo);
    escolheImpressora() = std::move(impressora);
}

}  // namespace dativa
