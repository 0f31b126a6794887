/*
 * Builds the about dialog. The program icon sits at the top left, beside a column of labels:
 * product name, version, explanation, maker line and year. An OK button is centred below it and
 * accepts the dialog. MostraSobre makes the dialog on the stack and runs it modally.
 */
#include "AboutBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Arte.h"
#include "Identidade.h"
#include "Textos.h"

namespace dativa {

namespace {
// Ids passed to Texto for the window title, the explanation label and the maker label.
constexpr int kTituloSobre = 232, kExplicacao = 233, kLinhaFabricante = 140;
}

TAboutBox::TAboutBox(QWidget* pai) : QDialog(pai) {
    setObjectName("TAboutBox");
    setWindowTitle(QString::fromStdString(Texto(kTituloSobre)));
    auto* icone = new QLabel(this);
    icone->setPixmap(IconePrograma().pixmap(64, 64));
    ProductName = new QLabel(QStringLiteral("Dativa II"), this);
    QFont nome = ProductName->font();
    // The product name is six points larger than the label's default font, and bold.
    nome.setPointSize(nome.pointSize() + 6);
    nome.setBold(true);
    ProductName->setFont(nome);
    Version = new QLabel(QString::fromStdString(TextoVersaoSobre()), this);
    Explain = new QLabel(QString::fromStdString(Texto(kExplicacao)), this);
    Fabricante = new QLabel(QString::fromStdString(Texto(kLinhaFabricante)), this);
    Ano = new QLabel(QStringLiteral("2002"), this);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    // As the default button, OK is triggered by Enter from anywhere in the dialog.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* textos = new QVBoxLayout;
    for (QLabel* l : {ProductName, Version, Explain, Fabricante, Ano})
        textos->addWidget(l);
    auto* painel = new QHBoxLayout;
    // Top alignment keeps the icon level with the product name when the text column is taller than
    // the icon.
    painel->addWidget(icone, 0, Qt::AlignTop);
    painel->addLayout(textos);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(painel);
    layout->addWidget(OKButton, 0, Qt::AlignCenter);
}

void MostraSobre(QWidget* pai) {
    // exec blocks until the dialog closes, and the stack object is destroyed on return.
    TAboutBox caixa(pai);
    caixa.exec();
}

}  // namespace dativa
