// The bare program the start of Dativa_II is judged against: a Qt main window with a menu bar, a
// tool bar, a status bar and an MDI area, on the same libraries.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow janela;
    janela.setCentralWidget(new QMdiArea);
    janela.menuBar()->addMenu(QStringLiteral("&Arquivo"))->addAction(QStringLiteral("&Abrir"));
    janela.addToolBar(QStringLiteral("Ferramentas"))->addAction(QStringLiteral("Abrir"));
    janela.statusBar()->showMessage(QStringLiteral("Pronto"));
    janela.resize(800, 600);
    janela.show();
    return app.exec();
}
