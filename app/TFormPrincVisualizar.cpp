// The main window's Visualizar menu: the chart's list and information, zoom and formula.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "MensagemQt.h"
#include "TFormDados.h"
#include "TFormGrafico.h"
#include "TFormInform.h"
#include "TFormJuncao.h"
#include "TFormPrinc.h"

namespace dativa {

// Brings the current chart's own subwindow to the front; nothing happens when there is no current
// chart or when its parent is not an MDI subwindow.
void TFormPrinc::ItemGraficoClick() {
    if (TFormGrafico* grafico = registro_->GraficoAtual())
        if (auto* janela = qobject_cast<QMdiSubWindow*>(grafico->parentWidget()))
            mdi_->setActiveSubWindow(janela);
}

void TFormPrinc::ItemDadosClick() {
    TFormGrafico* grafico = registro_->GraficoAtual();
    if (!grafico) return;
    // The list is opened, under the chart's name, only when it is not already open, so a later
    // click just reactivates the existing list window.
    if (!grafico->ListaAberta()) grafico->AbreDados(grafico->Nome());
    if (auto* janela = qobject_cast<QMdiSubWindow*>(grafico->FormDados()->parentWidget()))
        mdi_->setActiveSubWindow(janela);
}

void TFormPrinc::ItemParametrosGeraisClick() {
    TFormGrafico* grafico = registro_->GraficoAtual();
    if (!grafico) return;
    // Like the data list: the information window is created once and then only reactivated.
    if (!grafico->InformAberta()) grafico->AbreInform(grafico->Nome());
    if (auto* janela = qobject_cast<QMdiSubWindow*>(grafico->FormInform()->parentWidget()))
        mdi_->setActiveSubWindow(janela);
}

// The action's object name picks the operation: ItemZoomMais zooms in, ItemZoomMenos zooms out,
// and any other name undoes the zoom. The generic lambda serves both a junction window and a
// chart.
void TFormPrinc::ItemZoomClick(QAction* item) {
    const QString nome = item->objectName();
    const auto aplica = [&nome](auto* janela) {
        // Local to the lambda, so it lives exactly for the one zoom call.
        QGuardaCursor cursor;
        if (nome == u"ItemZoomMais")
            janela->ZoomIn();
        else if (nome == u"ItemZoomMenos")
            janela->ZoomOut();
        else
            janela->UndoZoom();
    };
    // The kind of the active child picks the target; a junction whose pointer is null is skipped.
    if (TipoAtivo() == TipoFilho::Juncao && juncaoAtual_)
        aplica(juncaoAtual_.data());
    else if (TipoAtivo() == TipoFilho::Grafico && registro_->GraficoAtual())
        aplica(registro_->GraficoAtual());
}

void TFormPrinc::ItemFaixaZoomClick() {
    if (TFormGrafico* grafico = registro_->GraficoAtual()) grafico->ConfigFaixaZoom();
}

void TFormPrinc::ItemLimitesClick() {
    if (TFormGrafico* grafico = registro_->GraficoAtual()) grafico->ConfiguraLimites();
    // Runs whether or not there was a current chart.
    AtualizaCruzMouse();
}

void TFormPrinc::ItemFormulaClick() {
    QAction* item = findChild<QAction*>(QStringLiteral("ItemFormula"));
    TFormGrafico* grafico = registro_->GraficoAtual();
    // The check mark follows the chart's formula state rather than the click's own toggle: with no
    // chart it is cleared.
    if (!grafico) {
        item->setChecked(false);
        return;
    }
    const TFormGrafico::EstadoFormula estado = grafico->FormulaAssociada();
    // A missing library turns the command off.
    formulaDisponivel_ = !estado.bibliotecaAusente;
    item->setChecked(estado.ativa);
    // Comes after formulaDisponivel_ changes so that the menu's enabled items follow the new
    // value.
    UpdateMenuItems();
    AtualizaCruzMouse();
}

}  // namespace dativa
