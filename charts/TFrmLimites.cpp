/*
 * Builds the limits dialog from a document: a row per channel that CanaisDoDocumento lists, with
 * upper and lower fields pre-filled by EntradaDoDocumento, then the activation energy field and
 * OK/Cancel. OKBtnClick collects the texts into an EntradaLimites and passes them to ValidaLimites
 * with the same document. A wrong field shows its message and leaves the dialog open; otherwise
 * the new complement is kept for Resultado and the dialog is accepted. The document is held by
 * reference, so it must outlive the dialog.
 */
#include "TFrmLimites.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Estatisticas.h"
#include "Mensagem.h"
#include "Textos.h"
#include "ValidaLimites.h"

namespace dativa {
namespace {

// Text-table entries: the default channel labels, the title, the two column headers and the energy
// label.
constexpr int kCanal1 = 100, kCanal2 = 101, kTitulo = 484, kSuperior = 485, kInferior = 486,
              kEnergia = 487;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

TFrmLimites::TFrmLimites(const COLETA& coleta, QWidget* pai) : QDialog(pai), coleta_(coleta) {
    setObjectName(QStringLiteral("FrmLimites"));
    setWindowTitle(Q(Texto(kTitulo)));
    const EntradaLimites entrada = EntradaDoDocumento(coleta);

    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(Q(Texto(kSuperior)), this), 0, 1);
    grade->addWidget(new QLabel(Q(Texto(kInferior)), this), 0, 2);
    int linha = 1;
    for (int canal : CanaisDoDocumento(coleta)) {
        // Channel 2 fills slot 1 and any other channel slot 0; the slot of a channel not listed
        // keeps null fields.
        const size_t k = canal == 2 ? 1 : 0;
        const std::string& nome = canal == 2 ? coleta.NomeCanal2 : coleta.NomeCanal1;
        const std::string& unidade = canal == 2 ? coleta.Unidade2 : coleta.Unidade1;
        // Name "Temp" with unit "°C" gives "Temp (°C)"; an empty name falls back to the channel's
        // text-table entry, and an empty unit adds nothing.
        const std::string rotulo = (nome.empty() ? Texto(canal == 2 ? kCanal2 : kCanal1) : nome) +
                                   (unidade.empty() ? "" : " (" + unidade + ")");
        grade->addWidget(new QLabel(Q(rotulo), this), linha, 0);
        edtSuperior[k] = new QLineEdit(Q(entrada.superior[k]), this);
        edtSuperior[k]->setObjectName(QStringLiteral("edtSuperior%1").arg(canal));
        edtInferior[k] = new QLineEdit(Q(entrada.inferior[k]), this);
        edtInferior[k]->setObjectName(QStringLiteral("edtInferior%1").arg(canal));
        grade->addWidget(edtSuperior[k], linha, 1);
        grade->addWidget(edtInferior[k], linha, 2);
        ++linha;
    }
    grade->addWidget(new QLabel(Q(Texto(kEnergia)), this), linha, 0);
    edtEnergia = new QLineEdit(Q(entrada.energia), this);
    edtEnergia->setObjectName(QStringLiteral("edtEnergia"));
    grade->addWidget(edtEnergia, linha, 1);

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(botoes, &QDialogButtonBox::accepted, this, &TFrmLimites::OKBtnClick);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grade->addWidget(botoes, linha + 1, 0, 1, 3);
    setLayout(grade);
}

void TFrmLimites::OKBtnClick() {
    // Starting from the shown texts lets a slot without fields keep them, which ValidaLimites
    // reads as unchanged.
    EntradaLimites entrada = EntradaDoDocumento(coleta_);
    for (size_t k = 0; k < 2; ++k) {
        if (edtSuperior[k]) entrada.superior[k] = edtSuperior[k]->text().toStdString();
        if (edtInferior[k]) entrada.inferior[k] = edtInferior[k]->text().toStdString();
    }
    entrada.energia = edtEnergia->text().toStdString();
    ResultadoLimites r = ValidaLimites(entrada, coleta_);
    // Returning without accept keeps the dialog and the user's typing in place.
    if (!r.complemento) {
        Mensagem(r.erro, Icone::Aviso);
        return;
    }
    resultado_ = std::move(r.complemento);
    accept();
}

}  // namespace dativa
