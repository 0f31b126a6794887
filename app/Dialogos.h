// The standard file and printer dialogs, behind one seam: the windows ask through these
// functions, and tests install choosers that answer at once instead of a modal dialog.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace dativa {

struct PedidoArquivo {
    QString titulo;
    QString filtro;    // the program's form: "Description (*.ext)|*.ext|Other (*.x)|*.x"
    QString extensao;  // default extension, without the dot
    QString nome;      // proposed file name (save)
    bool salvar = false;
    // The folder the dialog starts in; filled by PedeArquivo with the folder of the last
    // choice in a dialog of the same kind (open or save, and the default extension).
    QString pasta = {};
};

struct ArquivoEscolhido {
    QString caminho;
    int filtro = 1;  // entry of the filter selected in the dialog, from 1
};

// The file the user chose, or nothing when the dialog was cancelled. A save dialog adds the
// default extension to a name typed without one. The chosen file's folder is remembered for
// the next dialog of the same kind, in this run and the next.
std::optional<ArquivoEscolhido> PedeArquivo(QWidget* pai, const PedidoArquivo& pedido);
// Lets the user choose and set up a printer; false when cancelled. Printing to a file
// proposes "<documents>/<title>.pdf" from the caption of the chart being printed.
bool PedeImpressora(QWidget* pai, QPrinter& impressora, const QString& legenda = {});

using EscolheArquivo = std::function<std::optional<ArquivoEscolhido>(const PedidoArquivo&)>;
using EscolheImpressora = std::function<bool(QPrinter&)>;
// Replaces the dialogs; empty functions put back the standard ones.
void InstalaDialogos(EscolheArquivo arquivo, EscolheImpressora impressora);

// "A (*.a)|*.a|B (*.b)|*.b" as Qt name filters: "A (*.a)", "B (*.b)".
QStringList FiltrosQt(const QString& filtro);

}  // namespace dativa
