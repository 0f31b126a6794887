/*
 * Builds a modal dialog that lists the library's formulas, shows the selected one's symbols and
 * description, and on activation checks the ticked channels against what that formula needs. The
 * constructor copies the list into formulas_ and each formula's channel need into
 * canaisNecessarios_, so a list row indexes both vectors. Callers set the range with DefineFaixa
 * before SetaParametros, because SetaParametros and ValidaFormula parse the range fields back to
 * set the selected record's interval length. ValidaFormula writes the chosen channels into that
 * record, and btnAtivarClick then closes the dialog with Ativar.
 */
#include "TFrmFormula.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "JanelaAjuda.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {

namespace {

// Indices into the text table read through Texto, not values used in any calculation.
constexpr int kSelecao = 148, kFechar = 149, kAtivar = 150, kDesativar = 151, kNome = 152,
              kAplicacao = 153, kIntervalo = 154, kAquisicaoInicial = 155, kAquisicaoFinal = 156,
              kFormula = 157, kDescricao = 158, kSelecioneFormula = 159, kParaCalculo = 160,
              kNecessario = 161, kCanais = 162, kBibliotecaAusente = 163, kFormulaAssociada = 164,
              kAssociadaGrafico = 165, kCanal1 = 100, kCanal2 = 101, kAjuda = 89, kCaption = 288;

// Texto gives a std::string, which fromStdString reads as UTF-8.
QString T(int n) {
    return QString::fromStdString(Texto(n));
}

}  // namespace

TFrmFormula::TFrmFormula(QWidget* pai, const BibliotecaFormulas& biblioteca) : QDialog(pai) {
    setObjectName("TFrmFormula");
    setWindowTitle(T(kCaption));

    gbSelecao = new QGroupBox(T(kSelecao), this);
    lblNome = new QLabel(T(kNome), gbSelecao);
    ListaFormulas = new QListWidget(gbSelecao);
    ListaFormulas->setObjectName("ListaFormulas");
    auto* selecao = new QVBoxLayout(gbSelecao);
    selecao->addWidget(lblNome);
    selecao->addWidget(ListaFormulas);

    gbAplicacao = new QGroupBox(T(kAplicacao), this);
    ckbCanal1 = new QCheckBox(T(kCanal1), gbAplicacao);
    ckbCanal1->setObjectName("ckbCanal1");
    ckbCanal2 = new QCheckBox(T(kCanal2), gbAplicacao);
    ckbCanal2->setObjectName("ckbCanal2");
    auto* aplicacao = new QVBoxLayout(gbAplicacao);
    aplicacao->addWidget(ckbCanal1);
    aplicacao->addWidget(ckbCanal2);

    // The range is the chart's visible one: shown, not typed.
    gbIntervalo = new QGroupBox(T(kIntervalo), this);
    lblAquisicaoInicial = new QLabel(T(kAquisicaoInicial), gbIntervalo);
    edtAquisicaoInicial = new QLineEdit(gbIntervalo);
    lblAquisicaoFinal = new QLabel(T(kAquisicaoFinal), gbIntervalo);
    edtAquisicaoFinal = new QLineEdit(gbIntervalo);
    auto* intervalo = new QFormLayout(gbIntervalo);
    // Read-only because DefineFaixa fills them and TamanhoFaixa parses them back.
    for (QLineEdit* e : {edtAquisicaoInicial, edtAquisicaoFinal})
        e->setReadOnly(true);
    intervalo->addRow(lblAquisicaoInicial, edtAquisicaoInicial);
    intervalo->addRow(lblAquisicaoFinal, edtAquisicaoFinal);
    // Hidden until ListaFormulasSelecao picks a formula whose Intervalo is not -1.
    gbIntervalo->setVisible(false);

    lblFormula = new QLabel(T(kFormula), this);
    edtFormula = new QLineEdit(this);
    edtFormula->setReadOnly(true);
    lblDescricao = new QLabel(T(kDescricao), this);
    mmDescricao = new QPlainTextEdit(this);
    mmDescricao->setReadOnly(true);

    btnAtivar = new QPushButton(T(kAtivar), this);
    btnDesativar = new QPushButton(T(kDesativar), this);
    btnFechar = new QPushButton(T(kFechar), this);
    btnAjuda = new QPushButton(T(kAjuda), this);
    // As the default button, Enter anywhere in the dialog activates.
    btnAtivar->setDefault(true);
    connect(btnAtivar, &QPushButton::clicked, this, &TFrmFormula::btnAtivarClick);
    connect(btnDesativar, &QPushButton::clicked, this, &TFrmFormula::btnDesativarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFrmFormula::btnFecharClick);
    connect(btnAjuda, &QPushButton::clicked, this, &TFrmFormula::btnAjudaClick);
    // The signal also fires with row -1 when the selection is cleared, which ListaFormulasSelecao
    // handles as "no formula".
    connect(ListaFormulas, &QListWidget::currentRowChanged, this,
            &TFrmFormula::ListaFormulasSelecao);

    auto* direita = new QVBoxLayout;
    direita->addWidget(gbAplicacao);
    direita->addWidget(gbIntervalo);
    direita->addStretch();
    auto* topo = new QHBoxLayout;
    topo->addWidget(gbSelecao, 1);
    topo->addLayout(direita);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {btnAtivar, btnDesativar, btnFechar, btnAjuda})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(lblFormula);
    layout->addWidget(edtFormula);
    layout->addWidget(lblDescricao);
    layout->addWidget(mmDescricao);
    layout->addLayout(botoes);

    auto lista = biblioteca.Lista();
    // On this path bibliotecaAusente_ keeps its initial true and formulas_ stays empty, so
    // Selecionada returns null for every row and activation only warns.
    if (!lista) {
        Mensagem(Texto(kBibliotecaAusente), Icone::Aviso);
        return;
    }
    formulas_ = std::move(*lista);
    // Both vectors grow in step, which is what lets ValidaFormula index canaisNecessarios_ by the
    // current row.
    for (const FORMULA& f : formulas_) {
        ListaFormulas->addItem(QString::fromStdString(TextoFormula(f.Nome)));
        canaisNecessarios_.push_back(f.Canais);
    }
    // Starts with nothing selected, so the user must choose before activating.
    ListaFormulas->setCurrentRow(-1);
    bibliotecaAusente_ = false;
}

FORMULA* TFrmFormula::Selecionada() {
    const int linha = ListaFormulas->currentRow();
    // Rejects -1 (no selection) as well as any row past the list.
    if (linha < 0 || linha >= static_cast<int>(formulas_.size())) return nullptr;
    return &formulas_[linha];
}

const FORMULA* TFrmFormula::Formula() const {
    // Shares Selecionada's lookup and hands out the same record read-only.
    return const_cast<TFrmFormula*>(this)->Selecionada();
}

void TFrmFormula::ListaFormulasSelecao() {
    const FORMULA* f = Formula();
    edtFormula->setText(f ? QString::fromStdString(TextoFormula(f->Simbolos)) : QString());
    mmDescricao->setPlainText(f ? QString::fromStdString(TextoFormula(f->Descricao)) : QString());
    // -1 in Intervalo is the value that keeps the range group hidden.
    gbIntervalo->setVisible(f && f->Intervalo != -1);
}

void TFrmFormula::DefineFaixa(int inicial, int final) {
    edtAquisicaoInicial->setText(QString::number(inicial));
    edtAquisicaoFinal->setText(QString::number(final));
}

std::optional<int32_t> TFrmFormula::TamanhoFaixa() const {
    bool ok1 = false, ok2 = false;
    const int inicial = edtAquisicaoInicial->text().trimmed().toInt(&ok1);
    const int final = edtAquisicaoFinal->text().trimmed().toInt(&ok2);
    if (!ok1 || !ok2) return std::nullopt;
    // For a range of 10 to 19 this gives 10.
    return final - inicial + 1;
}

void TFrmFormula::SetaParametros(const FORMULA& registro) {
    // A record of a formula the library no longer offers selects nothing.
    const bool existe =
        registro.Indice >= 0 && registro.Indice < static_cast<int32_t>(formulas_.size());
    // Changing the row emits currentRowChanged, so the symbol and description fields update
    // through ListaFormulasSelecao.
    ListaFormulas->setCurrentRow(existe ? registro.Indice : -1);
    // 1 ticks channel 1, 2 ticks channel 2, 3 ticks both, and any other value ticks neither.
    ckbCanal1->setChecked(registro.Canais == 1 || registro.Canais == 3);
    ckbCanal2->setChecked(registro.Canais == 2 || registro.Canais == 3);
    FORMULA* f = Selecionada();
    if (!f) return;
    // When the range fields do not parse, the record keeps its previous Intervalo.
    if (f->Intervalo != -1)
        if (const auto n = TamanhoFaixa()) f->Intervalo = *n;
    // Copied only when a formula ends up selected.
    f->Segundos = registro.Segundos;
}

bool TFrmFormula::ValidaFormula() {
    FORMULA* f = Selecionada();
    if (!f) {
        Mensagem(Texto(kSelecioneFormula), Icone::Aviso);
        return false;
    }
    const bool c1 = ckbCanal1->isChecked(), c2 = ckbCanal2->isChecked();
    const int marcados = int(c1) + int(c2);
    // The record's own field is overwritten with the choice below; the need is kept apart.
    const int32_t necessarios = std::min(canaisNecessarios_[ListaFormulas->currentRow()], 2);
    // A need of 0 or less accepts any combination, including no channel.
    if (necessarios > 0) {
        if (marcados != necessarios) {
            Mensagem(Texto(kParaCalculo) + TextoFormula(f->Nome) + Texto(kNecessario) +
                         std::to_string(necessarios) + Texto(kCanais),
                     Icone::Aviso);
            return false;
        }
    }
    // The inverse of SetaParametros's mapping: both ticked gives 3, only channel 2 gives 2, none
    // gives 0.
    f->Canais = c1 && c2 ? 3 : c1 ? 1 : c2 ? 2 : 0;
    if (f->Intervalo != -1)
        if (const auto n = TamanhoFaixa()) f->Intervalo = *n;
    return true;
}

void TFrmFormula::btnAtivarClick() {
    if (!ValidaFormula()) return;
    // Formula() cannot be null here, since ValidaFormula returns true only when a row is selected.
    Mensagem(Texto(kFormulaAssociada) + TextoFormula(Formula()->Nome) + Texto(kAssociadaGrafico),
             Icone::Informacao);
    // exec() returns 2 for this path.
    done(Ativar);
}

void TFrmFormula::btnAjudaClick() {
    AbreAjuda(this, QStringLiteral("IDH_F_rmula"));
}

}  // namespace dativa
