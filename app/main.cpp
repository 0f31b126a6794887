// Dativa II: the desktop program.
#include <QApplication>

#include "FormatoData.h"
#include "MensagemQt.h"
#include "TFormPrinc.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dativa II"));
    dativa::IniciaFormatoDoLocale();
    dativa::InstalaHooksQt();
    dativa::TFormPrinc janela;
    janela.show();
    return app.exec();
}
