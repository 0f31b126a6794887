/*
 * Finds the help pages and shows them in one browser window. PastaAjuda looks beside the program
 * first, then in the system folder, accepting a folder only if it holds index.html. AbreAjuda
 * reports missing pages with a message, otherwise creates the window once and has it show the
 * topic.
 */
#include "JanelaAjuda.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "Mensagem.h"
#include "Textos.h"

namespace dativa {

namespace {
constexpr int kTituloAjuda = 299, kSemPaginas = 300;
}

QString PastaAjuda() {
    const QString programa = QCoreApplication::applicationDirPath();
    for (const QString& p :
         {programa + "/../share/dativa/help", QStringLiteral("/usr/share/dativa/help")})
        if (QFileInfo::exists(p + "/index.html")) return QDir(p).canonicalPath();
    return {};
}

JanelaAjuda::JanelaAjuda(const QString& pasta, QWidget* pai)
    : QWidget(pai, Qt::Window), pasta_(pasta) {
    setObjectName("JanelaAjuda");
    setWindowTitle(QString::fromStdString(Texto(kTituloAjuda)));
    resize(760, 620);
    navegador = new QTextBrowser(this);
    navegador->setOpenLinks(true);
    // Relative links inside the pages resolve against the help folder.
    navegador->setSearchPaths({pasta});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navegador);
}

void JanelaAjuda::Mostra(const QString& topico) {
    QString pagina = topico.isEmpty() ? QStringLiteral("index.html") : topico + ".html";
    // A topic without a page of its own, such as "IDH_X" with no IDH_X.html, falls back to the
    // contents.
    if (!QFileInfo::exists(pasta_ + "/" + pagina)) pagina = QStringLiteral("index.html");
    navegador->setSource(QUrl::fromLocalFile(pasta_ + "/" + pagina));
    show();
    raise();
    activateWindow();
}

void AbreAjuda(QWidget* pai, const QString& topico) {
    static QPointer<JanelaAjuda> janela;
    const QString pasta = PastaAjuda();
    if (pasta.isEmpty()) {
        Mensagem(Texto(kSemPaginas));
        return;
    }
    // The static QPointer clears if the window is destroyed, so a new one is made then; an
    // existing window keeps the folder it was created with.
    if (!janela) janela = new JanelaAjuda(pasta, pai);
    janela->Mostra(topico);
}

}  // namespace dativa
