/*
 * Provides a tool window for sending one raw command to the logger, picked from the NOMES_COMANDOS
 * list, with its parameters typed into an editable combo that keeps the texts already sent. The
 * combo's index serves three purposes: it is an offset into the description and prototype texts
 * and, cast, the ComandoLogger value sent. Sending goes through InterpretaParametros, then
 * EnviaPedidoConsole, and finally starts espera_. Any failure along the way shows an information
 * box and leaves the typed text in place.
 */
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

// Bases for per-command texts: command index 2 reads the description at kPrimeiraDescricao + 2 and
// the prototype at kPrimeiroPrototipo + 2, so both sets must be consecutive and in command order.
constexpr int kPrimeiraDescricao = 7, kPrimeiroPrototipo = 17, kAtencao = 262, kCaption = 289,
              kNomeComando = 294, kParametrosComando = 295, kEnviaComando = 296, kDescricao = 297,
              kPrototipo = 298;

QString T(int n) {
    return QString::fromStdString(Texto(n));
}

// Returns void so callers can write return Avisa(...) and leave at once.
void Avisa(const std::string& texto) {
    Mensagem(texto, Icone::Informacao, Botoes::Ok, Texto(kAtencao));
}

}  // namespace

TfrmComandos::TfrmComandos(TDatalogger& logger, EsperaResposta& espera, QWidget* pai)
    : QWidget(pai, Qt::Window), logger_(logger), espera_(espera) {
    setObjectName("TfrmComandos");
    lblComando = new QLabel(this);
    cbbComando = new QComboBox(this);
    cbbComando->setObjectName("cbbComando");
    for (const char* nome : NOMES_COMANDOS)
        cbbComando->addItem(QString::fromLatin1(nome));
    lblParametros = new QLabel(this);
    cbbParametros = new QComboBox(this);
    cbbParametros->setObjectName("cbbParametros");
    cbbParametros->setEditable(true);
    // NoInsert stops Enter from adding items; btnEnviaClick adds a text only after a successful
    // send.
    cbbParametros->setInsertPolicy(QComboBox::NoInsert);
    mmDescricao = new QPlainTextEdit(this);
    mmDescricao->setObjectName("mmDescricao");
    mmDescricao->setReadOnly(true);
    btnEnvia = new QPushButton(this);
    btnEnvia->setObjectName("btnEnvia");
    // Stays disabled until cbbParametrosChange sees non-empty parameter text.
    btnEnvia->setEnabled(false);
    AplicaTextos();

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
        // Same guard as the button, so empty text is never sent.
        if (btnEnvia->isEnabled()) btnEnviaClick();
    });
    // Fills the description for the initial command, since no index change has fired yet.
    cbbComandoChange();
}

void TfrmComandos::showEvent(QShowEvent* evento) {
    // setCurrentIndex(0) only emits a change when the index differs, so index 0 needs the direct
    // call to reset the fields.
    if (cbbComando->currentIndex() == 0)
        cbbComandoChange();
    else
        cbbComando->setCurrentIndex(0);
    QWidget::showEvent(evento);
}

void TfrmComandos::AplicaTextos() {
    setWindowTitle(T(kCaption));
    lblComando->setText(T(kNomeComando));
    lblParametros->setText(T(kParametrosComando));
    btnEnvia->setText(T(kEnviaComando));
}

void TfrmComandos::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::LanguageChange) {
        AplicaTextos();
        // The description and prototype texts are rebuilt in the new language too.
        cbbComandoChange();
    }
    QWidget::changeEvent(evento);
}

void TfrmComandos::cbbComandoChange() {
    // An empty or unselected combo reports -1, which is read as the first command.
    const int i = std::max(cbbComando->currentIndex(), 0);
    // Clearing the text also disables the send button through editTextChanged.
    cbbParametros->setEditText(QString());
    mmDescricao->setPlainText(T(kDescricao) + u'\n' + T(kPrimeiraDescricao + i) + u'\n' +
                              T(kPrototipo) + u'\n' + T(kPrimeiroPrototipo + i));
}

void TfrmComandos::cbbParametrosChange() {
    btnEnvia->setEnabled(!cbbParametros->currentText().isEmpty());
}

void TfrmComandos::btnEnviaClick() {
    const QString texto = cbbParametros->currentText();
    // The combo order must match ComandoLogger's order for this cast to send the intended command.
    const auto comando = static_cast<ComandoLogger>(std::max(cbbComando->currentIndex(), 0));
    const Interpretacao interpretacao = InterpretaParametros(comando, texto.toStdString());
    if (!interpretacao.pedido) return Avisa(interpretacao.erro);
    const EnvioConsole envio = EnviaPedidoConsole(logger_, *interpretacao.pedido);
    if (!envio.recusa.empty()) return Avisa(envio.recusa);
    // Any code other than COMLINKA_OK is shown as the text at that index.
    if (envio.codigo != COMLINKA_OK) return Avisa(Texto(envio.codigo));
    // The wait for the answer starts only after the request was sent successfully.
    espera_.Inicia();
    // findText matches exactly, so a text is added to the history once.
    if (cbbParametros->findText(texto) < 0) cbbParametros->addItem(texto);
    // Clearing the index and text leaves the line empty, which again disables the send button.
    cbbParametros->setCurrentIndex(-1);
    cbbParametros->setEditText(QString());
}

}  // namespace dativa
