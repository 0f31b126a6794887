// TFormDados: the list window of a chart, a table of all its readings. Item 0 is the column
// header, item k reading k. The lines are made when the view shows them, so a memory of
// 65536 readings opens and scrolls at once.
#pragma once

#include <QAbstractListModel>
#include <QWidget>

#include "Coleta.h"

class QLabel;
class QListView;

namespace dativa {

class RegistroGraficos;

// The list's items over a document the chart window owns.
class ModeloLista : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ModeloLista(const COLETA& coleta, QObject* pai = nullptr);
    int rowCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;

private:
    const COLETA& coleta_;
};

class TFormDados : public QWidget {
    Q_OBJECT

public:
    // The chart at `indiceGrafico` of the registry must be open; its document outlives this
    // window, which closes with it.
    TFormDados(RegistroGraficos& registro, int indiceGrafico, QWidget* pai = nullptr);

    int IndiceGrafico() const { return indiceGrafico_; }
    // The items as the view shows them, header first: what printing puts on paper.
    QStringList Itens() const;

    QLabel* PanelDados;
    QListView* ListBoxDados;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    RegistroGraficos& registro_;
    int indiceGrafico_;
};

}  // namespace dativa
