/*
 * Shared configuration dialog of both models: the constructor builds the common controls, their
 * layout and wiring, and each derived constructor adds its interval control and calls Inicia.
 * Loading reads the logger clock, fills the identity labels, then shows the record through Carrega
 * and Mostra. Handlers read the controls with Campos, apply a rule from ConfiguracaoTessel.h and
 * show the result, with casasAnteriores_ and fatorAnterior_ carrying the rescaling base between
 * calls. A one-second timer re-reads the clock; OK validates, asks and writes through Envia, with
 * escrevendo_ and okPendente_ keeping the logger to one operation.
 */
#include "TFrmConfigTessel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "EnviaConfiguracao.h"
#include "FalhaLogger.h"
#include "Geral.h"
#include "JanelaAjuda.h"
#include "Mensagem.h"
#include "MensagemQt.h"
#include "OperacaoVisivel.h"
#include "Textos.h"

namespace dativa {

namespace {

// Text table entries for the captions, labels, items and progress texts, all read through T.
constexpr int kCaption = 90, kTitulo = 91, kInformacoesGerais = 92, kModelo = 93, kNumeroSerie = 94,
              kDataHorarioTS = 95, kDataHorario = 96, kFirmware = 97, kTamanhoMemoria = 98,
              kConfiguracaoEntrada = 99, kTipo = 102, kUnidade = 103, kFatorEscala = 104,
              kCasasDecimais = 105, kInicioAquisicoes = 106, kImediato = 107, kData = 109,
              kHorario = 110, kFimAquisicoes = 115, kMemoriaCheia = 116, kMemoriaCircular = 117,
              kApos = 118, kAquisicoesUnidade = 119, kAquisicoes = 120, kIntervalo = 121,
              kAlarmeInferior = 125, kAlarmeSuperior = 126, kPnp = 127, kNpn = 128,
              kContatoSeco = 129, kCancela = 88, kAjuda = 89, kErroRelogio = 208, kSucesso = 215,
              kOk = 284, kLendoRelogio = 499, kLendoEstado = 500, kGravando = 501;

// Short converters between the text table, std::string and QString.
QString T(int n) {
    return QString::fromStdString(Texto(n));
}
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string S(const QString& s) {
    return s.toStdString();
}

// Each field keeps its separators; an unfilled digit shows as "_" and reaches the checks as
// it is shown, so that a half-typed date is refused rather than read as another one.
QLineEdit* CampoMascara(QWidget* pai, const QString& mascara) {
    auto* e = new QLineEdit(pai);
    e->setInputMask(mascara);
    return e;
}

// Up to five digits, as the logger's 16-bit counts.
QLineEdit* CampoCinco(QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setMaxLength(5);
    // The validator is parented to the edit and goes with it. An empty text passes, so the checks,
    // not the edit, refuse it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), e));
    return e;
}

// Only a changed text is put back: the user's cursor stays where it was.
void PoeTexto(QLineEdit* e, const std::string& texto) {
    if (e->displayText() != QString::fromStdString(texto))
        e->setText(QString::fromStdString(texto));
}

void Largura(QLineEdit* e, const QString& amostra) {
    // The fixed width is the sample's text width plus 14 pixels. Each sample is one digit longer
    // than what the field holds.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(amostra) + 14);
}

// Both clock labels use this one day-and-time format.
QString Relogio(DataHora d) {
    return Q(FormataDataHora("dd/mm/yyyy hh:nn:ss", d));
}

}  // namespace

TFrmConfigTessel::TFrmConfigTessel(TDatalogger& logger, QWidget* pai)
    : QDialog(pai), logger_(logger) {
    setModal(true);
    setWindowTitle(T(kCaption));

    grbTitulo = new QGroupBox(this);
    LabelTitulo = new QLabel(T(kTitulo), grbTitulo);
    edtTitulo = new QLineEdit(grbTitulo);
    // The title edit stops at the logger's character count, and TextoLogger cuts to the same count
    // on write.
    edtTitulo->setMaxLength(kCaracteresTitulo);

    grbInformacoesGerais = new QGroupBox(T(kInformacoesGerais), this);
    lblModelo = new QLabel(T(kModelo), grbInformacoesGerais);
    lblNumeroSerie = new QLabel(T(kNumeroSerie), grbInformacoesGerais);
    lblDataHorarioTS = new QLabel(T(kDataHorarioTS), grbInformacoesGerais);
    lblDataHorario = new QLabel(T(kDataHorario), grbInformacoesGerais);
    lblFirmware = new QLabel(T(kFirmware), grbInformacoesGerais);
    lblTamanhoMemoria = new QLabel(T(kTamanhoMemoria), grbInformacoesGerais);

    grbConfiguracaoEntrada = new QGroupBox(T(kConfiguracaoEntrada), this);
    LabelTipo = new QLabel(T(kTipo), grbConfiguracaoEntrada);
    cbbSensor1 = new QComboBox(grbConfiguracaoEntrada);
    // The item order is the sensor code: Campos and Mostra pass index and tipoSensor straight
    // through, 0 to 2.
    cbbSensor1->addItems({T(kPnp), T(kNpn), T(kContatoSeco)});
    LabelUnid = new QLabel(T(kUnidade), grbConfiguracaoEntrada);
    cbbUnidade1 = new QComboBox(grbConfiguracaoEntrada);
    lblFatorEscala = new QLabel(T(kFatorEscala), grbConfiguracaoEntrada);
    medFatorEscala = CampoCinco(grbConfiguracaoEntrada);
    LabelDec = new QLabel(T(kCasasDecimais), grbConfiguracaoEntrada);
    cbbPontoDec1 = new QComboBox(grbConfiguracaoEntrada);
    // Items 0 to 7, so the current index is the number of decimals, and -1 means none selected.
    for (int i = 0; i <= 7; ++i)
        cbbPontoDec1->addItem(QString::number(i));

    // In these masks each 0 is a digit place, and the '_' after ';' is the blank shown for an
    // unfilled place.
    const QString data = QStringLiteral("00/00/0000;_"), hora = QStringLiteral("00:00:00;_");
    grbInicioAquisicoes = new QGroupBox(T(kInicioAquisicoes), this);
    rdbImediato = new QRadioButton(T(kImediato), grbInicioAquisicoes);
    rdbDataInicio = new QRadioButton(T(kData), grbInicioAquisicoes);
    medDataInicio = CampoMascara(grbInicioAquisicoes, data);
    lblHorarioInicio = new QLabel(T(kHorario), grbInicioAquisicoes);
    medHorarioInicio = CampoMascara(grbInicioAquisicoes, hora);

    grbFimAquisicoes = new QGroupBox(T(kFimAquisicoes), this);
    rdbMemoriaCheia = new QRadioButton(T(kMemoriaCheia), grbFimAquisicoes);
    rdbMemoriaCircular = new QRadioButton(T(kMemoriaCircular), grbFimAquisicoes);
    rdbNrAquisicoes = new QRadioButton(T(kApos), grbFimAquisicoes);
    medNrAquisicoes = CampoCinco(grbFimAquisicoes);
    lblAquisicoes = new QLabel(T(kAquisicoesUnidade), grbFimAquisicoes);
    rdbDataFinal = new QRadioButton(T(kData), grbFimAquisicoes);
    medDataFinal = CampoMascara(grbFimAquisicoes, data);
    lblHorarioFinal = new QLabel(T(kHorario), grbFimAquisicoes);
    medHorarioFinal = CampoMascara(grbFimAquisicoes, hora);

    grbAquisicoes = new QGroupBox(T(kAquisicoes), this);
    lblIntervalo = new QLabel(T(kIntervalo), grbAquisicoes);
    ckbAlarmeInferior = new QCheckBox(T(kAlarmeInferior), grbAquisicoes);
    medAlarmeInferior = new QLineEdit(grbAquisicoes);
    lblUnidadeAlarmeInferior = new QLabel(grbAquisicoes);
    ckbAlarmeSuperior = new QCheckBox(T(kAlarmeSuperior), grbAquisicoes);
    medAlarmeSuperior = new QLineEdit(grbAquisicoes);
    lblUnidadeAlarmeSuperior = new QLabel(grbAquisicoes);
    // The alarm edits follow their check boxes through the toggled connections below, and start
    // disabled like the unticked boxes.
    medAlarmeInferior->setEnabled(false);
    medAlarmeSuperior->setEnabled(false);

    OKBtn = new QPushButton(T(kOk), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(T(kCancela), this);
    HelpBtn = new QPushButton(T(kAjuda), this);

    // The clock display tick. showEvent starts it and hideEvent stops it.
    tDataHorario = new QTimer(this);
    tDataHorario->setInterval(1000);

    for (QLineEdit* e : {medDataInicio, medDataFinal})
        Largura(e, QStringLiteral("00/00/00000"));
    for (QLineEdit* e : {medHorarioInicio, medHorarioFinal})
        Largura(e, QStringLiteral("00:00:000"));
    for (QLineEdit* e : {medFatorEscala, medNrAquisicoes})
        Largura(e, QStringLiteral("000000"));
    for (QLineEdit* e : {medAlarmeInferior, medAlarmeSuperior})
        Largura(e, QStringLiteral("0000000000"));

    // The components answer to their names (tests find them so).
    const std::pair<QObject*, const char*> nomes[] = {
        {grbTitulo, "grbTitulo"},
        {LabelTitulo, "LabelTitulo"},
        {edtTitulo, "edtTitulo"},
        {grbInformacoesGerais, "grbInformacoesGerais"},
        {lblModelo, "lblModelo"},
        {lblNumeroSerie, "lblNumeroSerie"},
        {lblDataHorarioTS, "lblDataHorarioTS"},
        {lblDataHorario, "lblDataHorario"},
        {lblFirmware, "lblFirmware"},
        {lblTamanhoMemoria, "lblTamanhoMemoria"},
        {grbConfiguracaoEntrada, "grbConfiguracaoEntrada"},
        {LabelTipo, "LabelTipo"},
        {cbbSensor1, "cbbSensor1"},
        {LabelUnid, "LabelUnid"},
        {cbbUnidade1, "cbbUnidade1"},
        {lblFatorEscala, "lblFatorEscala"},
        {medFatorEscala, "medFatorEscala"},
        {LabelDec, "LabelDec"},
        {cbbPontoDec1, "cbbPontoDec1"},
        {grbInicioAquisicoes, "grbInicioAquisicoes"},
        {rdbImediato, "rdbImediato"},
        {rdbDataInicio, "rdbDataInicio"},
        {medDataInicio, "medDataInicio"},
        {lblHorarioInicio, "lblHorarioInicio"},
        {medHorarioInicio, "medHorarioInicio"},
        {grbFimAquisicoes, "grbFimAquisicoes"},
        {rdbMemoriaCheia, "rdbMemoriaCheia"},
        {rdbMemoriaCircular, "rdbMemoriaCircular"},
        {rdbNrAquisicoes, "rdbNrAquisicoes"},
        {medNrAquisicoes, "medNrAquisicoes"},
        {lblAquisicoes, "lblAquisicoes"},
        {rdbDataFinal, "rdbDataFinal"},
        {medDataFinal, "medDataFinal"},
        {lblHorarioFinal, "lblHorarioFinal"},
        {medHorarioFinal, "medHorarioFinal"},
        {grbAquisicoes, "grbAquisicoes"},
        {lblIntervalo, "lblIntervalo"},
        {ckbAlarmeInferior, "ckbAlarmeInferior"},
        {medAlarmeInferior, "medAlarmeInferior"},
        {lblUnidadeAlarmeInferior, "lblUnidadeAlarmeInferior"},
        {ckbAlarmeSuperior, "ckbAlarmeSuperior"},
        {medAlarmeSuperior, "medAlarmeSuperior"},
        {lblUnidadeAlarmeSuperior, "lblUnidadeAlarmeSuperior"},
        {OKBtn, "OKBtn"},
        {CancelBtn, "CancelBtn"},
        {HelpBtn, "HelpBtn"},
        {tDataHorario, "tDataHorario"}};
    for (const auto& [o, nome] : nomes)
        o->setObjectName(QLatin1String(nome));

    // Layout: title; identity beside the input; start beside end; interval and alarms.
    auto* titulo = new QHBoxLayout(grbTitulo);
    titulo->addWidget(LabelTitulo);
    titulo->addWidget(edtTitulo, 1);

    auto* informacoes = new QVBoxLayout(grbInformacoesGerais);
    for (QLabel* l : {lblModelo, lblNumeroSerie, lblDataHorarioTS, lblDataHorario, lblFirmware,
                      lblTamanhoMemoria})
        informacoes->addWidget(l);

    auto* entrada = new QGridLayout(grbConfiguracaoEntrada);
    entrada->addWidget(LabelTipo, 0, 0);
    entrada->addWidget(cbbSensor1, 0, 1);
    entrada->addWidget(LabelUnid, 1, 0);
    entrada->addWidget(cbbUnidade1, 1, 1);
    entrada->addWidget(lblFatorEscala, 2, 0);
    entrada->addWidget(medFatorEscala, 2, 1, Qt::AlignLeft);
    entrada->addWidget(LabelDec, 3, 0);
    entrada->addWidget(cbbPontoDec1, 3, 1, Qt::AlignLeft);

    auto* inicio = new QGridLayout(grbInicioAquisicoes);
    inicio->addWidget(rdbImediato, 0, 0, 1, 2);
    inicio->addWidget(rdbDataInicio, 1, 0);
    inicio->addWidget(medDataInicio, 1, 1, Qt::AlignLeft);
    inicio->addWidget(lblHorarioInicio, 2, 0, Qt::AlignRight);
    inicio->addWidget(medHorarioInicio, 2, 1, Qt::AlignLeft);
    inicio->setRowStretch(3, 1);

    auto* fim = new QGridLayout(grbFimAquisicoes);
    fim->addWidget(rdbMemoriaCheia, 0, 0, 1, 4);
    fim->addWidget(rdbMemoriaCircular, 1, 0, 1, 4);
    fim->addWidget(rdbNrAquisicoes, 2, 0);
    auto* contagem = new QHBoxLayout;
    contagem->addWidget(medNrAquisicoes);
    contagem->addWidget(lblAquisicoes);
    contagem->addStretch();
    fim->addLayout(contagem, 2, 1, 1, 3);
    fim->addWidget(rdbDataFinal, 3, 0);
    fim->addWidget(medDataFinal, 3, 1, Qt::AlignLeft);
    fim->addWidget(lblHorarioFinal, 3, 2, Qt::AlignRight);
    fim->addWidget(medHorarioFinal, 3, 3, Qt::AlignLeft);

    // Kept as a member because each derived dialog puts its interval control at row 0, column 1 of
    // this grid.
    gradeAquisicoes_ = new QGridLayout(grbAquisicoes);
    gradeAquisicoes_->addWidget(lblIntervalo, 0, 0);
    gradeAquisicoes_->addWidget(ckbAlarmeInferior, 1, 0);
    gradeAquisicoes_->addWidget(medAlarmeInferior, 1, 1, Qt::AlignLeft);
    gradeAquisicoes_->addWidget(lblUnidadeAlarmeInferior, 1, 2);
    gradeAquisicoes_->addWidget(ckbAlarmeSuperior, 2, 0);
    gradeAquisicoes_->addWidget(medAlarmeSuperior, 2, 1, Qt::AlignLeft);
    gradeAquisicoes_->addWidget(lblUnidadeAlarmeSuperior, 2, 2);
    gradeAquisicoes_->setColumnStretch(3, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(OKBtn);
    botoes->addWidget(CancelBtn);
    botoes->addWidget(HelpBtn);

    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(grbInformacoesGerais, 1);
    linha1->addWidget(grbConfiguracaoEntrada);
    auto* linha2 = new QHBoxLayout;
    linha2->addWidget(grbInicioAquisicoes);
    linha2->addWidget(grbFimAquisicoes, 1);
    auto* layout = new QVBoxLayout(this);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(grbTitulo);
    layout->addLayout(linha1);
    layout->addLayout(linha2);
    layout->addWidget(grbAquisicoes);
    layout->addLayout(botoes);

    // The radio buttons run their handler when the user picks them; loading shows the
    // conditions without going through the signals.
    auto escolha = [this](QRadioButton* r, void (TFrmConfigTessel::*handler)()) {
        // toggled also fires for the button that turns off in the same group; only the one turned
        // on runs its handler.
        connect(r, &QRadioButton::toggled, this, [this, handler](bool marcado) {
            if (marcado) (this->*handler)();
        });
    };
    escolha(rdbImediato, &TFrmConfigTessel::rdbImediatoClick);
    escolha(rdbDataInicio, &TFrmConfigTessel::rdbDataInicioClick);
    escolha(rdbMemoriaCheia, &TFrmConfigTessel::rdbMemoriaCheiaClick);
    escolha(rdbMemoriaCircular, &TFrmConfigTessel::rdbMemoriaCircularClick);
    escolha(rdbNrAquisicoes, &TFrmConfigTessel::rdbNrAquisicoesClick);
    escolha(rdbDataFinal, &TFrmConfigTessel::rdbDataFinalClick);
    // setChecked from MostraAlarmes goes through these connections too, so a loaded ticked alarm
    // has its edit enabled.
    connect(ckbAlarmeInferior, &QCheckBox::toggled, medAlarmeInferior, &QWidget::setEnabled);
    connect(ckbAlarmeSuperior, &QCheckBox::toggled, medAlarmeSuperior, &QWidget::setEnabled);
    // activated comes from user picks only, so the index set while loading does not rescale the
    // alarms.
    connect(cbbPontoDec1, &QComboBox::activated, this, &TFrmConfigTessel::cbbPontoDec1Change);
    connect(OKBtn, &QPushButton::clicked, this, &TFrmConfigTessel::OKBtnClick);
    // Goes to the reject override, which refuses while a write runs.
    connect(CancelBtn, &QPushButton::clicked, this, &TFrmConfigTessel::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TFrmConfigTessel::HelpBtnClick);
    connect(tDataHorario, &QTimer::timeout, this, &TFrmConfigTessel::tDataHorarioTimer);
}

void TFrmConfigTessel::Inicia() {
    // The rescaling base, the factor and the decimals are cleared first, so a load that fails
    // shows no older values.
    casasAnteriores_ = -1;
    fatorAnterior_.clear();
    medFatorEscala->clear();
    cbbPontoDec1->setCurrentIndex(-1);
    LimpaCampos();
    // A failed or cancelled load makes exec and setVisible refuse to show the dialog.
    carregado_ = RecebeConfiguracoes();
}

int TFrmConfigTessel::exec() {
    // Never loaded: returns Rejected without showing anything.
    return carregado_ ? QDialog::exec() : QDialog::Rejected;
}

void TFrmConfigTessel::setVisible(bool visivel) {
    // Showing is refused until the load succeeded; hiding always goes through.
    QDialog::setVisible(visivel && carregado_);
}

void TFrmConfigTessel::LimpaCampos() {
    for (QLineEdit* e : {edtTitulo, medDataInicio, medHorarioInicio, medDataFinal, medHorarioFinal})
        e->clear();
    // The count edit starts at 0, like nrAquisicoes.
    medNrAquisicoes->setText(QStringLiteral("0"));
}

bool TFrmConfigTessel::RecebeConfiguracoes() {
    // The wait cursor stays for the whole load, including any message box after the read.
    QGuardaCursor cursor;
    bool lido = false;
    {
        // The progress guard covers the clock read only.
        QGuardaOperacao progresso(logger_, kLendoRelogio);
        lido = logger_.LeRelogio();
        // Cancelled: the dialog does not show, and nothing is said.
        if (progresso.Cancelada()) return false;
    }  // the progress window is gone before any box
    // A failed read shows this step's failure text, and the dialog does not open.
    if (!lido) {
        Mensagem(TextoFalhaLogger(kErroRelogio, logger_), Icone::Aviso);
        return false;
    }
    BipesConclusao();
    // A model code beyond NomesModelo shows no name.
    const std::string modelo =
        logger_.Modelo < NomesModelo.size() ? NomesModelo[logger_.Modelo] : "";
    lblModelo->setText(T(kModelo) + " " + Q(modelo));
    lblNumeroSerie->setText(T(kNumeroSerie) + " " + QString::number(logger_.NumeroSerie));
    lblFirmware->setText(T(kFirmware) + " " + Q(FormataVersao(logger_.VersaoFirmware)));
    lblTamanhoMemoria->setText(T(kTamanhoMemoria) + " " +
                               QString::number(CapacidadeMemoria(logger_)) + " " +
                               T(kAquisicoesUnidade));
    // The record goes into the controls through the model's Carrega. MostraRelogios then shows
    // both clocks, with the logger's clock as just read.
    Mostra(Carrega());
    MostraRelogios();
    return true;
}

// Common controls come first, then the start and end groups, then the model's own controls. The
// rescaling base is taken last, from the loaded values, for the first change of factor or
// decimals.
void TFrmConfigTessel::Mostra(const ConfiguracaoTessel& c) {
    edtTitulo->setText(Q(c.titulo));
    cbbSensor1->setCurrentIndex(c.tipoSensor);
    medFatorEscala->setText(Q(c.fatorEscala));
    cbbPontoDec1->setCurrentIndex(c.casasDecimais);
    MostraInicio(c);
    MostraFim(c);
    MostraModelo(c);
    casasAnteriores_ = c.casasAnteriores;
    fatorAnterior_ = c.fatorAnterior;
}

void TFrmConfigTessel::MostraInicio(const ConfiguracaoTessel& c) {
    modoInicio_ = c.modoInicio;
    // Any start code other than the date shows as immediate. Only the button turned on has its
    // signals blocked: its handler would refill date and time with now and lose the stored ones.
    QRadioButton* marcado = c.modoInicio == kInicioData ? rdbDataInicio : rdbImediato;
    {
        const QSignalBlocker bloqueio(marcado);
        marcado->setChecked(true);
    }
    const bool data = c.modoInicio == kInicioData;
    // The date texts are put in even for an immediate start; they are only disabled.
    PoeTexto(medDataInicio, c.dataInicio);
    PoeTexto(medHorarioInicio, c.horarioInicio);
    medDataInicio->setEnabled(data);
    medHorarioInicio->setEnabled(data);
}

void TFrmConfigTessel::MostraFim(const ConfiguracaoTessel& c) {
    modoFim_ = c.modoFim;
    // Any end code not listed here shows as memory full, as CarregaComum chose.
    QRadioButton* marcado = c.modoFim == kFimMemoriaCircular    ? rdbMemoriaCircular
                            : c.modoFim == kFimNumeroAquisicoes ? rdbNrAquisicoes
                            : c.modoFim == kFimData             ? rdbDataFinal
                                                                : rdbMemoriaCheia;
    {
        const QSignalBlocker bloqueio(marcado);
        marcado->setChecked(true);
    }
    PoeTexto(medNrAquisicoes, c.nrAquisicoes);
    PoeTexto(medDataFinal, c.dataFinal);
    PoeTexto(medHorarioFinal, c.horarioFinal);
    // Each edit is enabled only for its own end condition.
    medNrAquisicoes->setEnabled(c.modoFim == kFimNumeroAquisicoes);
    medDataFinal->setEnabled(c.modoFim == kFimData);
    medHorarioFinal->setEnabled(c.modoFim == kFimData);
}

void TFrmConfigTessel::MostraAlarmes(const ConfiguracaoTessel& c) {
    // Signals are not blocked here, so toggled enables or disables the edits to match.
    ckbAlarmeInferior->setChecked(c.alarmeInferiorAtivo);
    ckbAlarmeSuperior->setChecked(c.alarmeSuperiorAtivo);
    PoeTexto(medAlarmeInferior, c.alarmeInferior);
    PoeTexto(medAlarmeSuperior, c.alarmeSuperior);
}

void TFrmConfigTessel::MostraUnidadeAlarmes() {
    // Both alarm unit labels repeat the unit as the combo shows it, whether typed or picked.
    lblUnidadeAlarmeInferior->setText(cbbUnidade1->currentText());
    lblUnidadeAlarmeSuperior->setText(cbbUnidade1->currentText());
}

void TFrmConfigTessel::MostraRelogios() {
    // The logger's clock is the value the last read left in the record; the computer's clock is
    // read now.
    lblDataHorarioTS->setText(T(kDataHorarioTS) + " " + Relogio(SegundosParaData(logger_.Relogio)));
    lblDataHorario->setText(T(kDataHorario) + " " + Relogio(Agora()));
}

// Masked fields are read with displayText, so unfilled places stay as '_' and a half-typed date
// fails the checks. The start and end modes come from modoInicio_ and modoFim_, which MostraInicio
// and MostraFim set, not from the buttons. LeModelo adds the model's unit and interval last.
ConfiguracaoTessel TFrmConfigTessel::Campos() const {
    ConfiguracaoTessel c;
    c.titulo = S(edtTitulo->text());
    c.tipoSensor = cbbSensor1->currentIndex();
    c.fatorEscala = S(medFatorEscala->text());
    c.casasDecimais = cbbPontoDec1->currentIndex();
    c.modoInicio = modoInicio_;
    c.dataInicio = S(medDataInicio->displayText());
    c.horarioInicio = S(medHorarioInicio->displayText());
    c.modoFim = modoFim_;
    c.nrAquisicoes = S(medNrAquisicoes->text());
    c.dataFinal = S(medDataFinal->displayText());
    c.horarioFinal = S(medHorarioFinal->displayText());
    c.alarmeInferiorAtivo = ckbAlarmeInferior->isChecked();
    c.alarmeInferior = S(medAlarmeInferior->text());
    c.alarmeSuperiorAtivo = ckbAlarmeSuperior->isChecked();
    c.alarmeSuperior = S(medAlarmeSuperior->text());
    c.casasAnteriores = casasAnteriores_;
    c.fatorAnterior = fatorAnterior_;
    LeModelo(c);
    return c;
}

void TFrmConfigTessel::EscolheModoInicio(uint8_t modo) {
    // Read, apply the rule, show: picking the date start refills date and time with now.
    ConfiguracaoTessel c = Campos();
    EscolheInicio(c, modo, Agora());
    MostraInicio(c);
}

void TFrmConfigTessel::EscolheModoFim(uint8_t modo) {
    // Picking the count end shows the stored count when the record's end condition is a count.
    ConfiguracaoTessel c = Campos();
    EscolheFim(c, modo, logger_, Agora());
    MostraFim(c);
}

void TFrmConfigTessel::rdbImediatoClick() {
    EscolheModoInicio(kInicioImediato);
}
void TFrmConfigTessel::rdbDataInicioClick() {
    EscolheModoInicio(kInicioData);
}
void TFrmConfigTessel::rdbMemoriaCheiaClick() {
    EscolheModoFim(kFimMemoriaCheia);
}
void TFrmConfigTessel::rdbMemoriaCircularClick() {
    EscolheModoFim(kFimMemoriaCircular);
}
void TFrmConfigTessel::rdbNrAquisicoesClick() {
    EscolheModoFim(kFimNumeroAquisicoes);
}
void TFrmConfigTessel::rdbDataFinalClick() {
    EscolheModoFim(kFimData);
}

void TFrmConfigTessel::cbbPontoDec1Change() {
    // Example: going from 2 decimals to 0 multiplies the alarms by 100, so "1.25" becomes 125.
    // Only the alarm texts are put back; the factor edit is left alone.
    ConfiguracaoTessel c = Campos();
    MudaCasasDecimais(c, cbbPontoDec1->currentIndex());
    PoeTexto(medAlarmeInferior, c.alarmeInferior);
    PoeTexto(medAlarmeSuperior, c.alarmeSuperior);
    // Moves only when MudaCasasDecimais took the change, so a later change still rescales from the
    // last decimals the texts were written with.
    casasAnteriores_ = c.casasAnteriores;
}

QWidget* TFrmConfigTessel::Foco(Campo campo) const {
    switch (campo) {
        case Campo::FatorEscala:
            return medFatorEscala;
        case Campo::Intervalo:
            // The interval control belongs to the model, so the derived dialog supplies it.
            return CampoIntervalo();
        case Campo::AlarmeInferior:
            return medAlarmeInferior;
        case Campo::AlarmeSuperior:
            return medAlarmeSuperior;
        case Campo::DataInicio:
            return medDataInicio;
        case Campo::HorarioInicio:
            return medHorarioInicio;
        case Campo::NrAquisicoes:
            return medNrAquisicoes;
        case Campo::DataFinal:
            return medDataFinal;
        case Campo::HorarioFinal:
            return medHorarioFinal;
    }
    // A value outside the listed fields focuses nothing.
    return nullptr;
}

void TFrmConfigTessel::OKBtnClick() {
    // A click while a write is running is ignored.
    if (escrevendo_) return;
    // The clock display is waiting for the logger: the logger takes one operation at a time.
    if (logger_.Ocupado()) {
        // tDataHorarioTimer runs OK again once its clock read has ended.
        okPendente_ = true;
        return;
    }
    const ConfiguracaoTessel c = Campos();
    // The first field the checks refuse takes the focus, and nothing is sent.
    if (const auto campo = Valida(c, Agora())) {
        if (QWidget* w = Foco(*campo)) w->setFocus();
        return;
    }
    // The question reads the logger: the clock display pauses meanwhile, as its reads would be
    // refused, with a beep, while the logger answers another operation.
    tDataHorario->stop();
    std::string pergunta;
    {
        QGuardaCursor cursor;
        QGuardaOperacao progresso(logger_, kLendoEstado);
        // Runs under the progress window; cancelling there leaves everything as it was.
        pergunta = PerguntaSobrescrever(logger_);
        // Cancelled: no question, nothing written, the dialog as it was, its clock going on.
        if (progresso.Cancelada()) {
            tDataHorario->start();
            return;
        }
    }
    // Closed while the logger was answering: nothing is asked and nothing written.
    if (!isVisible()) return;
    // Answering no restarts the clock display, and the fields stay as typed.
    if (Mensagem(pergunta, Icone::Pergunta, Botoes::SimNao) != Resposta::Sim) {
        tDataHorario->start();
        return;
    }
    EnviaConfiguracoes(c);
}

void TFrmConfigTessel::EnviaConfiguracoes(const ConfiguracaoTessel& c) {
    // Held for the whole write, so OK clicks and closing are refused until it ends.
    escrevendo_ = true;
    bool feito, cancelada;
    {
        QGuardaCursor cursor;
        QGuardaOperacao progresso(logger_, kGravando);
        feito = Envia(c);
        // Read inside the block, while the progress guard still exists.
        cancelada = progresso.Cancelada();
    }
    escrevendo_ = false;
    // There are three outcomes. Success shows its message and closes with accept. A cancel keeps
    // the dialog open and restarts the clock. Any other failure has already been reported by Envia
    // and closes only a dialog whose FechaAposFalha says so.
    if (feito) {
        Mensagem(Texto(kSucesso), Icone::Informacao);
        accept();
    } else if (cancelada) {
        tDataHorario->start();  // cancelled: the dialog goes on with what was typed
    } else if (FechaAposFalha()) {
        reject();
    }
}

void TFrmConfigTessel::HelpBtnClick() {
    // Opens the help window at this dialog's topic.
    AbreAjuda(this, QStringLiteral("IDH_Configura__o_dos_Par_metros"));
}

void TFrmConfigTessel::tDataHorarioTimer() {
    // Stopped during the read so the next tick counts from its end. A failed read beeps twice, and
    // the display then shows what the record holds.
    tDataHorario->stop();
    if (!logger_.LeRelogio()) BipeDuplo();
    // Closed while the logger was answering: the display has ended.
    if (!isVisible()) return;
    // Restarted before the display update and before a pending OK runs, so OK's own stop of the
    // timer is not undone afterwards.
    tDataHorario->start();
    MostraRelogios();
    // An OK clicked while the clock was being read runs now that the logger is free.
    if (okPendente_) {
        okPendente_ = false;
        OKBtnClick();
    }
}

void TFrmConfigTessel::reject() {
    // Half a write sequence must not be left behind by a closed dialog.
    if (escrevendo_) return;
    QDialog::reject();
}

void TFrmConfigTessel::showEvent(QShowEvent* e) {
    // Acts only when the program shows the dialog, not on window-system events: the dialog is
    // centred on its screen and the clock display starts.
    if (!e->spontaneous()) {
        if (const QScreen* tela = screen())
            move(tela->availableGeometry().center() - rect().center());
        tDataHorario->start();
    }
    QDialog::showEvent(e);
}

void TFrmConfigTessel::hideEvent(QHideEvent* e) {
    // When the program hides the dialog, the clock stops and a pending OK is dropped, so nothing
    // is written after the dialog closes.
    if (!e->spontaneous()) {
        tDataHorario->stop();
        okPendente_ = false;
    }
    QDialog::hideEvent(e);
}

}  // namespace dativa
