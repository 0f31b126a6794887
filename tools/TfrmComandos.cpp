#include "TfrmComandos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

#include "ComandoConsole.h"
#include "EsperaResposta.h"
#include "Logger.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {

namespace {

constexpr int kPrimeiraDescricao = 7, kPrimeiroPrototipo = 17, kForaDaFaixa = 228, kAtencao = 262;
constexpr const char* kIncompativel =
    "O número de parâmetros é incompatível ao exigido pelo comando.";

void Avisa(const std::string& texto) {
    Mensagem(texto, Icone::Informacao, Botoes::Ok, Texto(kAtencao));
}

// Each field must fit the parameter it goes into: a wider value would silently send another
// address or count than the one typed. The device address takes any 32-bit value.
bool Cabe(int64_t valor, int64_t maximo) {
    return valor >= 0 && valor <= maximo;
}

struct Envio {
    uint8_t codigo = 0;
    std::string recusa;  // not empty: refused before anything was sent
};

Envio EnviaPedido(TDatalogger& l, const PedidoConsole& p) {
    const auto& c = p.campos;
    constexpr int64_t B = std::numeric_limits<uint8_t>::max();
    constexpr int64_t W = std::numeric_limits<uint16_t>::max();
    auto cabem = [&](std::initializer_list<std::pair<std::size_t, int64_t>> campos) {
        for (auto [i, maximo] : campos)
            if (!Cabe(c[i], maximo)) return false;
        return true;
    };
    const auto dev = static_cast<uint32_t>(c[0]);
    auto b = [&](std::size_t i) { return static_cast<uint8_t>(c[i]); };
    auto w = [&](std::size_t i) { return static_cast<uint16_t>(c[i]); };
    const Envio foraDaFaixa{0, Texto(kForaDaFaixa)};
    switch (p.comando) {
        case ComandoLogger::ReadE2PROMStatus:
            if (!cabem({{1, W}})) return foraDaFaixa;
            return {l.bReadE2PROMStatus(dev, w(1)), {}};
        case ComandoLogger::ReadExtE2PROM:
            if (!cabem({{1, W}, {2, B}})) return foraDaFaixa;
            return {l.bReadExtE2PROM(dev, w(1), b(2)), {}};
        case ComandoLogger::ReadRAM:
            if (!cabem({{1, B}, {2, B}})) return foraDaFaixa;
            return {l.bReadRAM(dev, b(1), b(2)), {}};
        case ComandoLogger::WriteRAM:
            if (!cabem({{1, B}, {2, W}})) return foraDaFaixa;
            return {l.bWriteRAM(dev, b(1), w(2)), {}};
        case ComandoLogger::ReadIntE2PROM:
            if (!cabem({{1, W}, {2, B}})) return foraDaFaixa;
            return {l.bReadIntE2PROM(dev, w(1), b(2)), {}};
        case ComandoLogger::WriteIntE2PROM: {
            // NrWords must count the values given: any other count would write words nobody
            // typed, or drop some that were.
            if (c[2] != static_cast<int64_t>(c.size() - 3)) return {0, kIncompativel};
            if (!cabem({{1, W}})) return foraDaFaixa;
            TWordVector valores{};
            for (std::size_t i = 3; i < c.size(); ++i) {
                if (!Cabe(c[i], W)) return foraDaFaixa;
                valores[i - 3] = w(i);
            }
            return {l.bWriteIntE2PROM(dev, w(1), b(2), valores), {}};
        }
        case ComandoLogger::WriteBitRAM:
            if (!cabem({{1, B}, {2, B}})) return foraDaFaixa;
            return {l.bWriteBitRAM(dev, b(1), b(2), (c[3] & 1) != 0), {}};
        case ComandoLogger::Discovery:
            if (!cabem({{1, B}})) return foraDaFaixa;
            return {l.bDiscovery(dev, b(1)), {}};
        case ComandoLogger::Connect:
            if (!cabem({{1, B}})) return foraDaFaixa;
            return {l.bConnect(dev, b(1)), {}};
        case ComandoLogger::Polling:
            return {l.bPolling(dev), {}};
    }
    return {};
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
    const Envio envio = EnviaPedido(logger_, *interpretacao.pedido);
    if (!envio.recusa.empty()) return Avisa(envio.recusa);
    if (envio.codigo != COMLINKA_OK) return Avisa(Texto(envio.codigo));
    espera_.Inicia();
    if (cbbParametros->findText(texto) < 0) cbbParametros->addItem(texto);
    cbbParametros->setCurrentIndex(-1);
    cbbParametros->setEditText(QString());
}

}  // namespace dativa
