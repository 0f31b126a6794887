#include "TfrmComandos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ComandoConsole.h"
#include "EnviaConsole.h"
#include "EsperaResposta.h"
#include "Mensagem.h"
#include "Textos.h"
#include "device/Logger.h"

namespace dativa {

namespace {

constexpr int kPrimeiraDescricao = 7, kPrimeiroPrototipo = 17, kAtencao = 262;

void Avisa(const std::string& texto) {
    Mensagem(texto, Icone::Informacao, Botoes::Ok, Texto(kAtencao));
}

}  // namespace

TfrmComandos::TfrmComandos(TDatalogger& logger, EsperaResposta& espera, QWidget* pai)
    : QWidget(pai, Qt::Window), logger_(logger), espera_(espera) {
    setObjectName("TfrmComandos");
    setWindowTitle(QStringLiteral("Comandos"));

    lblComando = new QLabel(QStringLiteral("Nome do comando:"), this);
    cbbComando = new QComboBox(this);
    cbbComando->setObjectName("cbbComando");
    for (const char* nome : NOMES_COMANDOS)
        cbbComando->addItem(QString::fromLatin1(nome));
    lblParametros =
        new QLabel(QStringLiteral("Parâmetros do comando: parm0,parm1,parm2,..."), this);
    cbbParametros = new QComboBox(this);
    cbbParametros->setObjectName("cbbParametros");
    cbbParametros->setEditable(true);
    cbbParametros->setInsertPolicy(QComboBox::NoInsert);
    mmDescricao = new QPlainTextEdit(this);
    mmDescricao->setObjectName("mmDescricao");
    mmDescricao->setReadOnly(true);
    btnEnvia = new QPushButton(QStringLiteral("Envia Comando"), this);
    btnEnvia->setObjectName("btnEnvia");
    btnEnvia->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblComando);
    layout->addWidget(cbbComando);
    layout->addWidget(lblParametros);
    layout->addWidget(cbbParametros);
    layout->addWidget(mmDescricao);
    layout->addWidget(btnEnvia, 0, Qt::AlignRight);
    resize(460, 320);

    connect(cbbComando, &QComboBox::currentIndexChanged, this, &TfrmComandos::cbbComandoChange);
    connect(cbbParametros, &QComboBox::editTextChanged, this, &TfrmComandos::cbbParametrosChange);
    connect(btnEnvia, &QPushButton::clicked, this, &TfrmComandos::btnEnviaClick);
    // Enter in the parameter line sends, as the button would.
    connect(cbbParametros->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (btnEnvia->isEnabled()) btnEnviaClick();
    });
    cbbComandoChange();
}

void TfrmComandos::showEvent(QShowEvent* evento) {
    if (cbbComando->currentIndex() == 0)
        cbbComandoChange();
    else
        cbbComando->setCurrentIndex(0);
    QWidget::showEvent(evento);
}

void TfrmComandos::cbbComandoChange() {
    const int i = std::max(cbbComando->currentIndex(), 0);
    cbbParametros->setEditText(QString());
    mmDescricao->setPlainText(
        QStringLiteral("Descrição:\n") + QString::fromStdString(Texto(kPrimeiraDescricao + i)) +
        QStringLiteral("\nProtótipo:\n") + QString::fromStdString(Texto(kPrimeiroPrototipo + i)));
}

void TfrmComandos::cbbParametrosChange() {
    btnEnvia->setEnabled(!cbbParametros->currentText().isEmpty());
}

void TfrmComandos::btnEnviaClick() {
    const QString texto = cbbParametros->currentText();
    const auto comando = static_cast<ComandoLogger>(std::max(cbbComando->currentIndex(), 0));
    const Interpretacao interpretacao = InterpretaParametros(comando, texto.toStdString());
    if (!interpretacao.pedido) return Avisa(interpretacao.erro);
    const EnvioConsole envio = EnviaPedidoConsole(logger_, *interpretacao.pedido);
    if (!envio.recusa.empty()) return Avisa(envio.recusa);
    if (envio.codigo != COMLINKA_OK) return Avisa(Texto(envio.codigo));
    espera_.Inicia();
    if (cbbParametros->findText(texto) < 0) cbbParametros->addItem(texto);
    cbbParametros->setCurrentIndex(-1);
    cbbParametros->setEditText(QString());
}

}  // namespace dativa
