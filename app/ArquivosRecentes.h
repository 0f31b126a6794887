// The "recent files" list at the end of the Arquivo menu: the last 8 charts and junctions the
// user opened or saved, newest first, kept in section "RECENTES" of the settings file (keys
// "Arquivo1".."Arquivo8") so that the list comes back at the next start.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class QAction;
class QMenu;

namespace dativa {

class ArquivosRecentes : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaximo = 8;

    // Adds the list to the end of the menu, as the settings file has it.
    explicit ArquivosRecentes(QMenu* menu, QObject* pai = nullptr);

    // Puts a file first (once), dropping the oldest beyond 8.
    void Adiciona(const QString& caminho);
    void Remove(const QString& caminho);
    const QStringList& Lista() const { return lista_; }

signals:
    void escolhido(const QString& caminho);

private:
    void Grava();
    void MontaMenu();

    QMenu* menu_;
    QStringList lista_;
    QList<QAction*> itens_;  // the separator and one item per file
};

}  // namespace dativa
