/*
 * Builds and runs the zoom range dialog, which takes a chart's time and value bounds and gives
 * back the range the user typed. SetaValores stores the bounds in valores_, showEvent copies them
 * into the masked date and time fields and the numeric value fields, and OK checks every field and
 * parses them back into valores_. The spin buttons call GiraData, GiraHora and GiraValor, which
 * read both ends of a range and write the stepped end only when the range stays in order.
 * ZoomCancelado is 1 from construction through any refused OK or Cancel and turns 0 only after a
 * complete OK; PedeFaixaZoom reads it after exec.
 */
#include "TFrmFaixaZoom.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "Geral.h"
#include "JanelaAjuda.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {

namespace {

// Entry numbers in the text table, read through Texto.
constexpr int kCaption = 141, kLeiturasDe = 142, kLeiturasAte = 143, kValoresDe = 144,
              kValores2De = 145, kAs = 146, kAte = 147, kCancela = 88, kAjuda = 89,
              kValorObrigatorio = 234, kDataInicialMaior = 235, kHorarioInicialMaior = 236,
              kValorInicialMaior = 237, kOk = 284;

// The time spin steps, in days: 0.864 s down and 1.728 s up. The field holds whole seconds and
// the written-back time drops the fraction, so either click moves it by one second.
constexpr double kPassoHoraBaixo = 0.00001, kPassoHoraCima = 0.00002;

QString T(int n) {
    return QString::fromStdString(Texto(n));
}
std::string Campo(const QLineEdit* e) {
    return e->displayText().toStdString();
}

// The text goes through Apara and TextoParaNumero; a failed parse or a non-finite result such as
// infinity or NaN gives nullopt, which callers treat as a missing value.
std::optional<double> Numero(const QLineEdit* e) {
    const auto v = TextoParaNumero(Apara(e->text().toStdString()));
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// The shortest general form of a number, as the spin buttons write it back: up to 15
// significant digits, trailing zeros dropped, the program's decimal separator, no exponent.
std::string FormaGeral(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string s = buf;
    // "%.15g" switches to an exponent for very large or very small values, e.g. 1e20 gives
    // "1e+20"; the fixed form then writes "100000000000000000000.000000", trimmed to
    // "100000000000000000000".
    if (s.find_first_of("eE") != std::string::npos) {
        std::snprintf(buf, sizeof buf, "%.6f", v);
        s = buf;
        // "%.6f" always writes a '.', so this loop stops there and never empties the string.
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // snprintf writes '.', which is swapped for the program's separator so the field's validator
    // and Numero accept the result.
    for (char& c : s)
        if (c == '.') c = Formato().separadorDecimal;
    return s;
}

// Bounds are sign and digits, like the logger's counts, plus the decimals of a scaled value:
// "%f" writes two, and a range narrower than one unit must survive the round trip.
QLineEdit* CampoValor(QWidget* pai) {
    auto* e = new QLineEdit(pai);
    // Escaped because '.' is a regex metacharacter and would otherwise match any character.
    const QString separador =
        QRegularExpression::escape(QString(QChar(Formato().separadorDecimal)));
    // Every part is optional, so an empty field or a lone "-" passes while typing. With ',' as
    // separator, "-1234,56" is accepted and "1e5" is refused.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[-+]?[0-9]{0,10}(%1[0-9]{0,15})?").arg(separador)), e));
    return e;
}

QLineEdit* CampoMascara(QWidget* pai, const QString& mascara) {
    auto* e = new QLineEdit(pai);
    e->setInputMask(mascara);
    return e;
}

}  // namespace

// Holding an arrow repeats its click. With NoFocus, clicking leaves the keyboard focus in the
// edited field.
SpinButton::SpinButton(QWidget* pai) : QWidget(pai) {
    Cima = new QToolButton(this);
    Cima->setArrowType(Qt::UpArrow);
    Baixo = new QToolButton(this);
    Baixo->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {Cima, Baixo}) {
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Cima);
    layout->addWidget(Baixo);
}

TFrmFaixaZoom::TFrmFaixaZoom(QWidget* pai) : QDialog(pai) {
    setObjectName("TFrmFaixaZoom");
    // Starts as cancelled, so closing the window without a successful OK reads as a cancel.
    valores_.ZoomCancelado = 1;
    setWindowTitle(T(kCaption));

    LabelLeiturasDe = new QLabel(T(kLeiturasDe), this);
    LabeldeAs = new QLabel(T(kAs), this);
    LabeLeiturasAte = new QLabel(T(kLeiturasAte), this);
    LabelateAs = new QLabel(T(kAs), this);
    LabelValorDe = new QLabel(T(kValoresDe), this);
    LabelValorAte = new QLabel(T(kAte), this);
    LabelValor2De = new QLabel(T(kValores2De), this);
    LabelValor2Ate = new QLabel(T(kAte), this);

    // Digits optional, "_" as the blank: a half-typed field reaches the validators as it is
    // shown, blanks included, and they refuse it.
    const QString data = QStringLiteral("00/00/0000;_"), hora = QStringLiteral("00:00:00;_");
    MEDataInicial = CampoMascara(this, data);
    MEHoraInicial = CampoMascara(this, hora);
    MEDataFinal = CampoMascara(this, data);
    MEHoraFinal = CampoMascara(this, hora);
    MEValorDe = CampoValor(this);
    MEValorAte = CampoValor(this);
    MEValor2De = CampoValor(this);
    MEValor2Ate = CampoValor(this);

    SpinButtonDataIni = new SpinButton(this);
    SpinButtonHoraIni = new SpinButton(this);
    SpinButtonDataFinal = new SpinButton(this);
    SpinButtonHoraFinal = new SpinButton(this);
    SpinButtonValorMin = new SpinButton(this);
    SpinButtonValorMax = new SpinButton(this);
    SpinButtonValorMin2 = new SpinButton(this);
    SpinButtonValorMax2 = new SpinButton(this);

    // Each arrow click calls the action once, with +1 for up and -1 for down.
    auto liga = [this](SpinButton* b, auto acao) {
        connect(b->Cima, &QToolButton::clicked, this, [acao] { acao(+1); });
        connect(b->Baixo, &QToolButton::clicked, this, [acao] { acao(-1); });
    };
    liga(SpinButtonDataIni, [this](int s) { GiraData(true, s); });
    liga(SpinButtonDataFinal, [this](int s) { GiraData(false, s); });
    liga(SpinButtonHoraIni, [this](int s) { GiraHora(true, s); });
    liga(SpinButtonHoraFinal, [this](int s) { GiraHora(false, s); });
    liga(SpinButtonValorMin, [this](int s) { GiraValor(MEValorDe, MEValorAte, true, s); });
    liga(SpinButtonValorMax, [this](int s) { GiraValor(MEValorDe, MEValorAte, false, s); });
    liga(SpinButtonValorMin2, [this](int s) { GiraValor(MEValor2De, MEValor2Ate, true, s); });
    liga(SpinButtonValorMax2, [this](int s) { GiraValor(MEValor2De, MEValor2Ate, false, s); });

    // The components answer to their names (tests and the chart find them so).
    const std::pair<QWidget*, const char*> nomes[] = {{LabelLeiturasDe, "LabelLeiturasDe"},
                                                      {LabeldeAs, "LabeldeAs"},
                                                      {LabeLeiturasAte, "LabeLeiturasAte"},
                                                      {LabelateAs, "LabelateAs"},
                                                      {LabelValorDe, "LabelValorDe"},
                                                      {LabelValorAte, "LabelValorAte"},
                                                      {LabelValor2De, "LabelValor2De"},
                                                      {LabelValor2Ate, "LabelValor2Ate"},
                                                      {MEDataInicial, "MEDataInicial"},
                                                      {MEHoraInicial, "MEHoraInicial"},
                                                      {MEDataFinal, "MEDataFinal"},
                                                      {MEHoraFinal, "MEHoraFinal"},
                                                      {MEValorDe, "MEValorDe"},
                                                      {MEValorAte, "MEValorAte"},
                                                      {MEValor2De, "MEValor2De"},
                                                      {MEValor2Ate, "MEValor2Ate"},
                                                      {SpinButtonDataIni, "SpinButtonDataIni"},
                                                      {SpinButtonHoraIni, "SpinButtonHoraIni"},
                                                      {SpinButtonDataFinal, "SpinButtonDataFinal"},
                                                      {SpinButtonHoraFinal, "SpinButtonHoraFinal"},
                                                      {SpinButtonValorMin, "SpinButtonValorMin"},
                                                      {SpinButtonValorMax, "SpinButtonValorMax"},
                                                      {SpinButtonValorMin2, "SpinButtonValorMin2"},
                                                      {SpinButtonValorMax2, "SpinButtonValorMax2"}};
    for (const auto& [w, nome] : nomes)
        w->setObjectName(QLatin1String(nome));

    // Four rows of six columns: label, field and spin buttons for the start or minimum, then the
    // same for the end or maximum.
    auto* grade = new QGridLayout;
    auto linha = [grade](int l, QLabel* r1, QLineEdit* c1, SpinButton* s1, QLabel* r2,
                         QLineEdit* c2, SpinButton* s2) {
        grade->addWidget(r1, l, 0);
        grade->addWidget(c1, l, 1);
        grade->addWidget(s1, l, 2);
        grade->addWidget(r2, l, 3);
        grade->addWidget(c2, l, 4);
        grade->addWidget(s2, l, 5);
    };
    linha(0, LabelLeiturasDe, MEDataInicial, SpinButtonDataIni, LabeldeAs, MEHoraInicial,
          SpinButtonHoraIni);
    linha(1, LabeLeiturasAte, MEDataFinal, SpinButtonDataFinal, LabelateAs, MEHoraFinal,
          SpinButtonHoraFinal);
    linha(2, LabelValorDe, MEValorDe, SpinButtonValorMin, LabelValorAte, MEValorAte,
          SpinButtonValorMax);
    linha(3, LabelValor2De, MEValor2De, SpinButtonValorMin2, LabelValor2Ate, MEValor2Ate,
          SpinButtonValorMax2);
    // Channel 2 is shown only for a two-channel document.
    for (QWidget* w :
         std::initializer_list<QWidget*>{LabelValor2De, MEValor2De, SpinButtonValorMin2,
                                         LabelValor2Ate, MEValor2Ate, SpinButtonValorMax2})
        w->setVisible(false);

    OKBtn = new QPushButton(T(kOk), this);
    OKBtn->setObjectName("OKBtn");
    // Enter in any field triggers OK.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(T(kCancela), this);
    HelpBtn = new QPushButton(T(kAjuda), this);
    CancelBtn->setObjectName("CancelBtn");
    HelpBtn->setObjectName("HelpBtn");
    connect(OKBtn, &QPushButton::clicked, this, &TFrmFaixaZoom::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TFrmFaixaZoom::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TFrmFaixaZoom::HelpBtnClick);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(OKBtn);
    botoes->addWidget(CancelBtn);
    botoes->addWidget(HelpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addLayout(botoes);
}

void TFrmFaixaZoom::SetaValores(int32_t numCanais, DataHora minTempo, DataHora maxTempo,
                                double /*intervalo*/, double min1, double max1, double min2,
                                double max2) {
    valores_.NumCanaisZoom = numCanais;
    // The date and time members both hold the whole timestamp until OK splits them; FormShow
    // formats the date part and the time part from the same value.
    valores_.InicioZoom = valores_.HoraInicioZoom = minTempo;
    valores_.FimZoom = valores_.HoraFimZoom = maxTempo;
    valores_.MinZoom1 = min1;
    valores_.MaxZoom1 = max1;
    valores_.MinZoom2 = min2;
    valores_.MaxZoom2 = max2;
}

void TFrmFaixaZoom::showEvent(QShowEvent* e) {
    // Runs before the base event, so the fields are refilled from valores_ every time the dialog
    // is shown.
    FormShow();
    QDialog::showEvent(e);
}

void TFrmFaixaZoom::FormShow() {
    auto q = [](const std::string& s) { return QString::fromStdString(s); };
    MEDataInicial->setText(q(FormataDataHora("dd/mm/yyyy", valores_.InicioZoom)));
    MEHoraInicial->setText(q(FormataDataHora("hh:nn:ss", valores_.InicioZoom)));
    MEDataFinal->setText(q(FormataDataHora("dd/mm/yyyy", valores_.FimZoom)));
    MEHoraFinal->setText(q(FormataDataHora("hh:nn:ss", valores_.FimZoom)));
    MEValorDe->setText(q(FormataNumero(valores_.MinZoom1, 2)));
    MEValorAte->setText(q(FormataNumero(valores_.MaxZoom1, 2)));
    // This is the only place the channel-2 row is made visible.
    if (valores_.NumCanaisZoom > 1) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{LabelValor2De, MEValor2De, SpinButtonValorMin2,
                                             LabelValor2Ate, MEValor2Ate, SpinButtonValorMax2})
            w->setVisible(true);
        MEValor2De->setText(q(FormataNumero(valores_.MinZoom2, 2)));
        MEValor2Ate->setText(q(FormataNumero(valores_.MaxZoom2, 2)));
    }
}

bool TFrmFaixaZoom::CanalDoisAtivo() const {
    // Needs both a second channel and a visible row.
    return valores_.NumCanaisZoom > 1 && !MEValor2De->isHidden();
}

bool TFrmFaixaZoom::ValidaValoresCampos() {
    const std::pair<QLineEdit*, bool (*)(const std::string&)> campos[] = {
        {MEDataInicial, ValidaData},
        {MEHoraInicial, ValidaHorario},
        {MEDataFinal, ValidaData},
        {MEHoraFinal, ValidaHorario}};
    // Checks the start date, start time, end date and end time in that order. The first field that
    // fails gets the focus and the method returns false, with no message from here.
    for (const auto& [campo, valida] : campos)
        if (!valida(Campo(campo))) {
            campo->setFocus();
            return false;
        }
    return true;
}

bool TFrmFaixaZoom::ValidaCoordenadasdeZoom(double& min1, double& max1, double& min2,
                                            double& max2) {
    // Warns, focuses the field and returns false, so each check can return it directly.
    auto recusa = [](int texto, QLineEdit* campo) {
        Mensagem(Texto(texto), Icone::Aviso);
        campo->setFocus();
        return false;
    };
    std::vector<std::pair<QLineEdit*, double*>> numeros = {{MEValorDe, &min1}, {MEValorAte, &max1}};
    // Channel-2 fields are parsed only for more than one channel; otherwise min2 and max2 keep the
    // caller's values.
    if (valores_.NumCanaisZoom > 1) {
        numeros.push_back({MEValor2De, &min2});
        numeros.push_back({MEValor2Ate, &max2});
    }
    for (const auto& [campo, destino] : numeros) {
        const auto v = Numero(campo);
        if (!v) return recusa(kValorObrigatorio, campo);
        *destino = *v;
    }
    // Dereferences without checking. This relies on ValidaValoresCampos having already accepted
    // both dates, which OKBtnClick ensures by calling it first.
    if (*TextoParaData(Campo(MEDataFinal)) < *TextoParaData(Campo(MEDataInicial)))
        return recusa(kDataInicialMaior, MEDataInicial);
    const auto inicio = TextoParaDataHora(Campo(MEDataInicial) + " " + Campo(MEHoraInicial));
    const auto fim = TextoParaDataHora(Campo(MEDataFinal) + " " + Campo(MEHoraFinal));
    // Start must be strictly before end: 10/03/2024 10:00:00 to 10/03/2024 10:00:00 is refused.
    if (!inicio || !fim || !(*fim > *inicio)) return recusa(kHorarioInicialMaior, MEHoraInicial);
    // Strict as well: a range from 5 to 5 is refused. Checks run as numbers, dates, date-times,
    // channel 1, channel 2, and only the first failure is reported.
    if (!(min1 < max1)) return recusa(kValorInicialMaior, MEValorDe);
    if (CanalDoisAtivo() && !(min2 < max2)) return recusa(kValorInicialMaior, MEValor2De);
    return true;
}

void TFrmFaixaZoom::OKBtnClick() {
    double min1 = 0, max1 = 0, min2 = 0, max2 = 0;
    // Short-circuit order matters: coordinates are checked only after the masked fields pass. A
    // refusal leaves the dialog open.
    if (!ValidaValoresCampos() || !ValidaCoordenadasdeZoom(min1, max1, min2, max2)) {
        valores_.ZoomCancelado = 1;
        return;
    }
    valores_.MinZoom1 = min1;
    valores_.MaxZoom1 = max1;
    if (valores_.NumCanaisZoom > 1) {
        valores_.MinZoom2 = min2;
        valores_.MaxZoom2 = max2;
    }
    // Splits each end into the date at 00:00:00 and the time of day, so Inicio() and Fim() add
    // them back together.
    valores_.InicioZoom = *TextoParaData(Campo(MEDataInicial));
    valores_.FimZoom = *TextoParaData(Campo(MEDataFinal));
    valores_.HoraInicioZoom = *TextoParaHora(Campo(MEHoraInicial));
    valores_.HoraFimZoom = *TextoParaHora(Campo(MEHoraFinal));
    // Set only on this complete path, just before the dialog is accepted.
    valores_.ZoomCancelado = 0;
    accept();
}

void TFrmFaixaZoom::CancelBtnClick() {
    valores_.ZoomCancelado = 1;
    reject();
}

void TFrmFaixaZoom::HelpBtnClick() {
    AbreAjuda(this, QStringLiteral("IDH_Propriedades_do_Gr_fico"));
}

void TFrmFaixaZoom::GiraData(bool inicial, int sentido) {
    const auto inicio = TextoParaData(Campo(MEDataInicial));
    const auto fim = TextoParaData(Campo(MEDataFinal));
    if (!inicio || !fim) return;
    // One day per click. The start may reach the end date but not pass it: with a start of 10/03
    // and an end of 12/03, two up clicks give 12/03 and a third is refused. Times are not
    // considered here; OK catches a start time after the end time on the same day.
    const DataHora nova = (inicial ? *inicio : *fim) + sentido;
    if (inicial ? nova > *fim : nova < *inicio) return;
    (inicial ? MEDataInicial : MEDataFinal)
        ->setText(QString::fromStdString(FormataDataHora("dd/mm/yyyy", nova)));
}

void TFrmFaixaZoom::GiraHora(bool inicial, int sentido) {
    QLineEdit* campo = inicial ? MEHoraInicial : MEHoraFinal;
    const auto dataInicial = TextoParaData(Campo(MEDataInicial));
    const auto dataFinal = TextoParaData(Campo(MEDataFinal));
    const auto horaInicial = TextoParaHora(Campo(MEHoraInicial));
    const auto horaFinal = TextoParaHora(Campo(MEHoraFinal));
    // Any field that does not parse makes the click do nothing.
    if (!dataInicial || !dataFinal || !horaInicial || !horaFinal) return;
    const double passo = sentido > 0 ? kPassoHoraCima : -kPassoHoraBaixo;
    const DataHora novaHora = (inicial ? *horaInicial : *horaFinal) + passo;
    // Only the time field changes: a step past midnight would wrap the time around a day the
    // date field does not follow, so the range would jump by a day. It is not taken.
    if (novaHora < 0 || novaHora >= 1) return;
    // The order is judged on the time as the field will show it, in whole seconds: an end
    // stepped 0.864 s back onto the start would otherwise pass and show an empty range.
    const std::string texto = FormataDataHora(Formato().horaLonga, novaHora);
    // Re-parsing the formatted text gives the time in whole seconds.
    const auto mostrada = TextoParaHora(texto);
    if (!mostrada) return;
    const DataHora inicio = *dataInicial + (inicial ? *mostrada : *horaInicial);
    const DataHora fim = *dataFinal + (inicial ? *horaFinal : *mostrada);
    // Example: on the same date the start is 10:00:00 and the end 10:00:01. One down click on the
    // end gives 10:00:00.136, shown as 10:00:00, which equals the start, so the click is refused.
    if (!(inicio < fim)) return;
    campo->setText(QString::fromStdString(texto));
}

void TFrmFaixaZoom::GiraValor(QLineEdit* minimo, QLineEdit* maximo, bool noMinimo, int sentido) {
    const auto baixo = Numero(minimo), alto = Numero(maximo);
    if (!baixo || !alto) return;
    // One unit per click. The minimum must stay strictly below the maximum: with a minimum of 4.5
    // and a maximum of 5, the up click gives 5.5 and is refused. A minimum of 3.5 steps to 4.5,
    // written by FormaGeral rather than with FormShow's two decimals.
    const double novo = (noMinimo ? *baixo : *alto) + sentido;
    if (noMinimo ? !(novo < *alto) : !(novo > *baixo)) return;
    (noMinimo ? minimo : maximo)->setText(QString::fromStdString(FormaGeral(novo)));
}

void TFrmFaixaZoom::SetaNomesCanais(const QString& canal1, const QString& canal2) {
    // Channel names prefix the existing captions; PedeFaixaZoom calls this only for more than one
    // channel.
    LabelValorDe->setText(canal1 + QStringLiteral(" - ") + T(kValoresDe));
    LabelValor2De->setText(canal2 + QStringLiteral(" - ") + T(kValores2De));
}

std::optional<ValoresZoom> PedeFaixaZoom(QWidget* pai, int32_t numCanais, DataHora minTempo,
                                         DataHora maxTempo, double min1, double max1, double min2,
                                         double max2, const QString& canal1,
                                         const QString& canal2) {
    // A stack object, so the dialog is destroyed when the function returns.
    TFrmFaixaZoom dialogo(pai);
    dialogo.SetaValores(numCanais, minTempo, maxTempo, 0, min1, max1, min2, max2);
    if (numCanais > 1) dialogo.SetaNomesCanais(canal1, canal2);
    dialogo.exec();
    // The flag, not exec's result, decides the outcome: Cancel, closing the window and a refused
    // OK all leave it at 1.
    if (dialogo.ZoomCancelado()) return std::nullopt;
    // Returns a copy of the exchanged values.
    return dialogo.Valores();
}

}  // namespace dativa
