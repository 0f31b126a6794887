/*
 * Keeps the recent-file list in lista_ and copies it into the settings file and into menu actions.
 * The constructor loads the list from the settings. Adiciona and Remove change the list, then call
 * Grava and MontaMenu in that order, so the settings file and the menu always match the list.
 * Picking a menu item emits escolhido with that item's full path.
 */
#include "ArquivosRecentes.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "LocaisUsuario.h"

namespace dativa {

namespace {

constexpr const char* kSecaoRecentes = "RECENTES";

// Keys are 1-based: index 0 is "Arquivo1", index 7 is "Arquivo8".
QString Chave(int i) {
    return QStringLiteral("Arquivo%1").arg(i + 1);
}

QString Absoluto(const QString& caminho) {
    return QFileInfo(caminho).absoluteFilePath();
}

}  // namespace

ArquivosRecentes::ArquivosRecentes(QMenu* menu, QObject* pai) : QObject(pai), menu_(menu) {
    for (int i = 0; i < kMaximo; ++i) {
        const QString caminho = LeCaminhoIni(kSecaoRecentes, Chave(i));
        // Blank and repeated entries are skipped, so an edited settings file with repeats gives a
        // shorter list.
        if (!caminho.isEmpty() && !lista_.contains(caminho)) lista_ << caminho;
    }
    MontaMenu();
}

void ArquivosRecentes::Adiciona(const QString& caminho) {
    const QString absoluto = Absoluto(caminho);
    // The file is already first, so there is nothing to write or rebuild.
    if (!lista_.isEmpty() && lista_.first() == absoluto) return;
    lista_.removeAll(absoluto);
    lista_.prepend(absoluto);
    // After prepending to a full list of 8 there are 9 entries; the oldest, last, is dropped.
    while (lista_.size() > kMaximo)
        lista_.removeLast();
    Grava();
    MontaMenu();
}

void ArquivosRecentes::Remove(const QString& caminho) {
    if (lista_.removeAll(Absoluto(caminho)) == 0) return;
    Grava();
    MontaMenu();
}

void ArquivosRecentes::Grava() {
    // All 8 keys are written, with blanks past the list's end, so entries from a longer list do
    // not survive a Remove.
    for (int i = 0; i < kMaximo; ++i)
        GravaCaminhoIni(kSecaoRecentes, Chave(i), i < lista_.size() ? lista_[i] : QString());
}

void ArquivosRecentes::MontaMenu() {
    // Deleting the actions this object added takes them out of the menu and leaves the menu's own
    // items in place.
    qDeleteAll(itens_);
    itens_.clear();
    if (lista_.isEmpty()) return;
    itens_ << menu_->addSeparator();
    for (int i = 0; i < lista_.size(); ++i) {
        const QString& caminho = lista_[i];
        const QFileInfo info(caminho);
        // "&1 tanque.dtv  (~/medicoes)": the name first, its folder to tell equal names apart.
        QString nome = info.fileName();
        // A single "&" would be read as a mnemonic; the "&%1" prefix makes the item's number the
        // mnemonic instead.
        nome.replace(u'&', QStringLiteral("&&"));
        QString pasta = info.path();
        const QString casa = QDir::homePath();
        // The trailing '/' check stops a home of "/home/a" from matching "/home/ab";
        // "/home/a/medicoes" shows as "~/medicoes".
        if (pasta == casa || pasta.startsWith(casa + u'/')) pasta.replace(0, casa.size(), u'~');
        QAction* item =
            menu_->addAction(QStringLiteral("&%1 %2  (%3)").arg(i + 1).arg(nome, pasta));
        item->setObjectName(QStringLiteral("ItemRecente%1").arg(i + 1));
        item->setStatusTip(caminho);
        item->setToolTip(caminho);
        connect(item, &QAction::triggered, this, [this, caminho] { emit escolhido(caminho); });
        itens_ << item;
    }
}

}  // namespace dativa
