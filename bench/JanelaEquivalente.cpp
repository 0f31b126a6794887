// The plain Qt program that draws Dativa_II's first frame on a machine without a serial adapter:
// the same menus and items, tool bar, status bar text and MDI area, the tool bar's pictures
// being the pixels the build drew for the program. The start-up benchmark checks, before it
// times them, that both first frames are the same pixels.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>
#include <array>
#include <cstdint>

namespace {

// Side in pixels of each tool-bar picture; one row of a picture is 24 words, 96 bytes, the stride
// passed to QImage below.
constexpr int kLado = 24;
constexpr int kBotoes = 19;
// Nineteen pictures of 576 premultiplied ARGB words each; row i goes to button i, so the included
// table must keep the order of the tips in dicas or the buttons would show the wrong pictures.
const std::array<std::array<uint32_t, kLado * kLado>, kBotoes> kPixels = {{
#include "IconesProntos.inc"
}};

// One menu entry: its text with & before the mnemonic letter, its shortcut text or an empty
// literal for none, and whether it is enabled and checkable.
struct Item {
    const char* texto;
    const char* atalho;
    bool habilitado;
    bool marcavel;
};

// Appends the items in list order after whatever the menu already holds, so calls on the same menu
// must follow the order of the entries in the frame.
void Menu(QMenu* menu, std::initializer_list<Item> itens) {
    for (const Item& i : itens) {
        QAction* a = menu->addAction(QString::fromUtf8(i.texto));
        // Only a nonempty shortcut text is set; checking the first character skips the empty
        // literals.
        if (*i.atalho) a->setShortcut(QKeySequence(QString::fromLatin1(i.atalho)));
        a->setEnabled(i.habilitado);
        a->setCheckable(i.marcavel);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("Dativa II"));
    janela.setCentralWidget(new QMdiArea);
    QMenuBar* barra = janela.menuBar();
    Menu(barra->addMenu(QStringLiteral("&Arquivo")), {{"&Abrir Arquivo", "Ctrl+O", true, false},
                                                      {"Sal&var Arquivo", "Ctrl+S", false, false},
                                                      {"&Configurar Impressora", "", true, false},
                                                      {"&Imprimir", "Ctrl+P", false, false},
                                                      {"&Exportar", "", false, false},
                                                      {"Relatório &PDF...", "", false, false},
                                                      {"&Sair", "Ctrl+Q", true, false}});
    Menu(barra->addMenu(QStringLiteral("&Editar")), {{"&Copiar", "Ctrl+C", false, false}});
    // Visualizar is filled in three steps, Gráfico, then the submenu, then the other three items,
    // so the submenu sits second, as in the frame being copied.
    QMenu* visualizar = barra->addMenu(QStringLiteral("&Visualizar"));
    Menu(visualizar, {{"G&ráfico", "", false, false}});
    QMenu* propriedades = visualizar->addMenu(QString::fromUtf8("&Propriedades do Gráfico"));
    // A disabled submenu greys its own entry in Visualizar, which is part of the pixels compared.
    propriedades->setEnabled(false);
    Menu(propriedades, {{"Faixa &Zoom", "", false, false},
                        {"&Limites...", "", false, false},
                        {"&Fórmula", "", false, true},
                        {"Zoom &Mais", "Ctrl++", false, false},
                        {"Zoom Me&nos", "Ctrl+-", false, false},
                        {"100&%", "", false, false}});
    Menu(visualizar, {{"&Leituras", "", false, false},
                      {"&Parâmetros &Gerais", "", false, false},
                      {"&Junção de Gráficos", "", false, false}});
    Menu(barra->addMenu(QStringLiteral("&Tessel")), {{"Coletar &Dados", "F5", false, false},
                                                     {"&Configurar", "", false, false},
                                                     {"&Monitorar", "", false, false},
                                                     {"&Parar", "", false, false},
                                                     {"&Ajuste Offset", "", false, false}});
    // The only menus with enabled items are Arquivo, Porta and Ajuda; these four are checkable
    // too, none of them checked.
    Menu(barra->addMenu(QStringLiteral("&Porta")), {{"COM&1 (/dev/ttyS0)", "", true, true},
                                                    {"COM&2 (/dev/ttyS1)", "", true, true},
                                                    {"COM&3 (/dev/ttyS2)", "", true, true},
                                                    {"COM&4 (/dev/ttyS3)", "", true, true}});
    Menu(barra->addMenu(QStringLiteral("&Janela")),
         {{"&Cascata", "", false, true},
          {"Organizar &Ícones", "", false, false},
          {"Organizar &Verticalmente", "", false, true},
          {"Organizar &Horizontalmente", "", false, true},
          {"&Restaurar Todas as Janelas", "", false, false},
          {"&Minimizar Todas as Janelas", "", false, false},
          {"&Fechar Todas as Janelas", "", false, false}});
    Menu(barra->addMenu(QStringLiteral("Aju&da")),
         {{"&Conteúdo", "F1", true, false}, {"&Sobre", "", true, false}});

    QToolBar* ferramentas = janela.addToolBar(QStringLiteral("Dativa II"));
    // A movable tool bar draws a grip at its start, which would change the frame's pixels.
    ferramentas->setMovable(false);
    const char* dicas[kBotoes] = {"Abrir arquivo",
                                  "Salvar arquivo",
                                  "Imprimir",
                                  "Exportar arquivo para outro formato",
                                  "Copiar para a área de transferência",
                                  "Visualização dos parâmetros gerais",
                                  "Visualização do gráfico",
                                  "Visualização dos dados de aquisição",
                                  "Faixa de Zoom",
                                  "Zoom mais",
                                  "Zoom menos",
                                  "Gráfico original",
                                  "Junção de gráficos",
                                  "Configurar aquisição de dados",
                                  "Parar aquisição de dados",
                                  "Coletar as aquisições",
                                  "Monitorar as aquisições",
                                  "Ajuda",
                                  "Debug"};
    for (int i = 0; i < kBotoes; ++i) {
        // The image wraps kPixels' static storage without copying it; QPixmap::fromImage then
        // makes the pixmap the icon holds.
        const QImage imagem(reinterpret_cast<const uchar*>(kPixels[i].data()), kLado, kLado,
                            kLado * 4, QImage::Format_ARGB32_Premultiplied);
        QAction* botao =
            ferramentas->addAction(QIcon(QPixmap::fromImage(imagem)), QString::fromUtf8(dicas[i]));
        // Of the 19 buttons, only these two are enabled; the other 17 draw their disabled look.
        botao->setEnabled(i == 0 || i == 17);  // open and help
        // The last button is still added, with its action, but takes no room in the bar.
        botao->setVisible(i != kBotoes - 1);   // the debug button
    }
    // Stretch 1 gives the label the status bar's whole free width; the text is the one shown when
    // no serial port is found, so with an adapter plugged in the frames differ and the benchmark
    // skips instead of timing.
    janela.statusBar()->addWidget(
        new QLabel(QString::fromUtf8("Nenhuma porta aberta — Nenhuma porta serial encontrada: "
                                     "ligue o adaptador e escolha a porta no menu Porta.")),
        1);
    // The benchmark compares the saved PNG bytes, so a different size fails the check.
    janela.resize(800, 600);
    janela.show();
    return app.exec();
}
