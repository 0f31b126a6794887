// TFrmFormula: the formula dialog. Lists the formulas of the formula library, shows the chosen
// one's symbols and description, and lets the user pick the channels it applies to. The chart
// window primes it with its own record and the visible acquisitions, shows it modally and
// reads the result and the selected record back.
#pragma once

#include <QDialog>
#include <vector>

#include "BibliotecaFormulas.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace dativa {

class TFrmFormula : public QDialog {
    Q_OBJECT
public:
    // What exec() returns; closing the window any other way counts as Fechar.
    enum Resultado { Desativar = 1, Ativar = 2, Fechar = 3 };

    // Loads the library's list (a warning and an empty list when it is missing).
    explicit TFrmFormula(QWidget* pai = nullptr,
                         const BibliotecaFormulas& biblioteca = BibliotecaFormulas());

    // True when the library could not be loaded: the chart then disables its Formula command.
    bool BibliotecaAusente() const { return bibliotecaAusente_; }
    // The first and last acquisition numbers of the chart's visible range.
    void DefineFaixa(int inicial, int final);
    // Selects the chart's formula and its channels, sets the selected record's interval length
    // from the range (range formulas only) and copies its seconds field.
    void SetaParametros(const FORMULA& registro);
    // The selected record (channels filled in after a successful activation); null when none.
    const FORMULA* Formula() const;
    const std::vector<FORMULA>& Formulas() const { return formulas_; }

    void ListaFormulasSelecao();
    void btnAtivarClick();
    void btnDesativarClick() { done(Desativar); }
    void btnFecharClick() { done(Fechar); }
    void btnAjudaClick();
    // The activation's checks, with their warnings; on success stores the chosen channels.
    bool ValidaFormula();

    QGroupBox* gbSelecao;
    QLabel* lblNome;
    QListWidget* ListaFormulas;
    QGroupBox* gbAplicacao;
    QCheckBox* ckbCanal1;
    QCheckBox* ckbCanal2;
    QGroupBox* gbIntervalo;
    QLabel* lblAquisicaoInicial;
    QLineEdit* edtAquisicaoInicial;
    QLabel* lblAquisicaoFinal;
    QLineEdit* edtAquisicaoFinal;
    QLabel* lblFormula;
    QLineEdit* edtFormula;
    QLabel* lblDescricao;
    QPlainTextEdit* mmDescricao;
    QPushButton* btnAtivar;
    QPushButton* btnDesativar;
    QPushButton* btnFechar;
    QPushButton* btnAjuda;

public slots:
    void reject() override { done(Fechar); }

private:
    FORMULA* Selecionada();
    // final - initial + 1 from the range fields; nullopt when they are not numbers.
    std::optional<int32_t> TamanhoFaixa() const;

    std::vector<FORMULA> formulas_;
    std::vector<int32_t> canaisNecessarios_;  // as the library gave them, per formula
    bool bibliotecaAusente_ = true;
};

}  // namespace dativa
