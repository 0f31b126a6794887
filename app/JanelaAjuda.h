// The help window: the program's HTML help pages in a browser of their own. The pages live in
// `share/dativa/help` beside the program's folder (the build tree and an installation alike).
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace dativa {

class JanelaAjuda : public QWidget {
    Q_OBJECT
public:
    explicit JanelaAjuda(const QString& pasta, QWidget* pai = nullptr);
    // Shows a topic ("IDH_F_rmula"), or the contents for an empty topic.
    void Mostra(const QString& topico);
    QTextBrowser* navegador;

private:
    QString pasta_;
};

// The folder of the help pages, empty when none is found.
QString PastaAjuda();
// Opens the help window (one for the run) on a topic; an empty topic opens the contents.
void AbreAjuda(QWidget* pai, const QString& topico);

}  // namespace dativa
