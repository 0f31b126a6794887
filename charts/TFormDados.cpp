/*
 * Shows a chart document's readings as a list window, building each line only when the view asks
 * for it. ModeloLista reads the COLETA that belongs to the chart window and gives the view a text
 * for each row, and a colour for reading rows that have one. TFormDados finds that chart through
 * the registry by its index, gives the model the chart's document, and tells the chart when the
 * list window closes.
 */
#include "TFormDados.h"

#include <QBrush>
#include <QCloseEvent>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

#include "CoresLimites.h"
#include "Exportacao.h"
#include "JanelaFilha.h"
#include "RegistroGraficos.h"
#include "TFormGrafico.h"
#include "Textos.h"

namespace dativa {

ModeloLista::ModeloLista(const COLETA& coleta, QObject* pai)
    : QAbstractListModel(pai), coleta_(coleta) {}

int ModeloLista::rowCount(const QModelIndex& pai) const {
    // The count is one row per reading plus the header row, so 3 readings give 4 rows. A valid
    // parent asks for child rows, and a flat list has none.
    return pai.isValid() ? 0 : static_cast<int>(coleta_.Leituras.size()) + 1;
}

QVariant ModeloLista::data(const QModelIndex& indice, int papel) const {
    // The colour check comes before the display check. Row k above 0 is reading k-1. When
    // CorLeitura gives no colour, the code falls through, and the role test on the next line
    // returns an empty value.
    if (papel == Qt::ForegroundRole && indice.row() > 0)
        if (const auto cor = CorLeitura(coleta_, static_cast<size_t>(indice.row() - 1)))
            return QBrush(*cor);
    if (papel != Qt::DisplayRole || !indice.isValid()) return {};
    const int linha = indice.row();
    if (linha == 0) return QString::fromStdString(CabecalhoLista(coleta_));
    // Rows past the last reading get an empty value rather than an index outside Leituras.
    if (linha > static_cast<int>(coleta_.Leituras.size())) return {};
    return QString::fromStdString(LinhaLeitura(coleta_, static_cast<size_t>(linha - 1)));
}

TFormDados::TFormDados(RegistroGraficos& registro, int indiceGrafico, QWidget* pai)
    : QWidget(pai), registro_(registro), indiceGrafico_(indiceGrafico) {
    PreparaJanelaFilha(this, QStringLiteral("FormDados"), TipoFilho::Lista);

    PanelDados = PainelCabecalho(QString::fromStdString(Texto(176)), QColor(128, 0, 0), this);
    PanelDados->setObjectName(QStringLiteral("PanelDados"));
    ListBoxDados = new QListView(this);
    ListBoxDados->setObjectName(QStringLiteral("ListBoxDados"));
    // Several rows can be selected at once, but none can be edited.
    ListBoxDados->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBoxDados->setUniformItemSizes(true);
    ListBoxDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // If the registry has no chart at this index, the view keeps no model and Itens returns an
    // empty list.
    if (TFormGrafico* grafico = registro_.Grafico(indiceGrafico_))
        ListBoxDados->setModel(new ModeloLista(grafico->Coleta(), ListBoxDados));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelDados);
    layout->addWidget(ListBoxDados);
}

QStringList TFormDados::Itens() const {
    QStringList itens;
    const QAbstractItemModel* modelo = ListBoxDados->model();
    if (!modelo) return itens;
    const int n = modelo->rowCount();
    itens.reserve(n);
    for (int i = 0; i < n; ++i)
        itens << modelo->data(modelo->index(i, 0)).toString();
    return itens;
}

void TFormDados::closeEvent(QCloseEvent* evento) {
    // The chart is told before the close is accepted, while the registry can still resolve the
    // index.
    if (TFormGrafico* grafico = registro_.Grafico(indiceGrafico_)) grafico->DadosFechado();
    evento->accept();
}

}  // namespace dativa
