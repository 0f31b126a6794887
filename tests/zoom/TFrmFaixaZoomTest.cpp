// The zoom range dialog, shown offscreen and driven by its buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FormatoData.h"
#include "Mensagem.h"
#include "TFrmFaixaZoom.h"

namespace {

using dativa::SpinButton;
using dativa::TFrmFaixaZoom;

// The range the dialog opens with; CancelAfterARefusedOkChangesNothing expects it back unchanged.
const dativa::DataHora kInicio = dativa::CodificaData(2004, 1, 10) + dativa::CodificaHora(8, 0, 0);
const dativa::DataHora kFim = dativa::CodificaData(2004, 1, 12) + dativa::CodificaHora(17, 30, 0);

class FaixaZoom : public ::testing::Test {
protected:
    // One entry per warning the dialog raised during the test.
    std::vector<std::string> mensagens;
    std::unique_ptr<TFrmFaixaZoom> dialogo;
    dativa::FormatoPrograma formato;

    void SetUp() override {
        // The global format is saved for TearDown, then given a comma decimal separator, so values
        // show as "0,00".
        formato = dativa::Formato();
        dativa::Formato().separadorDecimal = ',';
        dativa::ForcaFormatosData();
        // Every message the dialog raises goes through this hook, must be a warning, is recorded,
        // and is answered Ok.
        dativa::InstalaMensagem([this](const std::string& texto, const std::string&,
                                       dativa::Icone icone, dativa::Botoes) {
            EXPECT_EQ(icone, dativa::Icone::Aviso);
            mensagens.push_back(texto);
            return dativa::Resposta::Ok;
        });
    }
    void TearDown() override {
        // The dialog is destroyed first, then the hook is cleared with an empty function and the
        // saved format restored.
        dialogo.reset();
        dativa::InstalaMensagem({});
        dativa::Formato() = formato;
    }

    // The dialog as the chart shows it: channel 1 from 0 to 100, channel 2 from -5 to 5.
    TFrmFaixaZoom& Abre(int canais) {
        dialogo = std::make_unique<TFrmFaixaZoom>();
        // Channel 2 gets -5 to 5 only with two channels; with one it gets 0 and 0, which
        // OneChannelLeavesChannel2AsItWas expects back.
        dialogo->SetaValores(canais, kInicio, kFim, 60, 0, 100, canais > 1 ? -5 : 0,
                             canais > 1 ? 5 : 0);
        dialogo->show();
        dialogo->activateWindow();
        // Waiting for activation lets ChecagemOk read the real focus widget after a refusal.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo.get()));
        return *dialogo;
    }
    QLineEdit* Campo(const std::string& nome) const {
        // Fields are looked up by object name, so the case tables name them by their objectName.
        auto* e = dialogo->findChild<QLineEdit*>(QString::fromStdString(nome));
        EXPECT_NE(e, nullptr) << nome;
        return e;
    }
};

TEST_F(FaixaZoom, ShowsTheChartsBoundsAndTheTexts) {
    TFrmFaixaZoom& d = Abre(1);
    EXPECT_EQ(d.windowTitle(), "Faixa de Zoom");
    EXPECT_EQ(d.LabelLeiturasDe->text(), "Leituras de:");
    EXPECT_EQ(d.LabeLeiturasAte->text(), "Leituras até:");
    EXPECT_EQ(d.LabeldeAs->text(), "às");
    EXPECT_EQ(d.LabelValorAte->text(), "até");
    EXPECT_EQ(d.CancelBtn->text(), "&Cancela");
    EXPECT_EQ(d.HelpBtn->text(), "&Ajuda");
    EXPECT_EQ(d.MEDataInicial->text(), "10/01/2004");
    EXPECT_EQ(d.MEHoraInicial->text(), "08:00:00");
    EXPECT_EQ(d.MEDataFinal->text(), "12/01/2004");
    EXPECT_EQ(d.MEHoraFinal->text(), "17:30:00");
    EXPECT_EQ(d.MEValorDe->text(), "0,00");
    EXPECT_EQ(d.MEValorAte->text(), "100,00");
    // The dialog counts as cancelled until OK succeeds.
    EXPECT_TRUE(d.ZoomCancelado());
    // One channel: channel 2 stays hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{d.LabelValor2De, d.MEValor2De,
                                                      d.SpinButtonValorMin2, d.MEValor2Ate})
        EXPECT_FALSE(w->isVisible());
}

TEST_F(FaixaZoom, TwoChannelsShowChannel2) {
    TFrmFaixaZoom& d = Abre(2);
    EXPECT_TRUE(d.MEValor2De->isVisible());
    EXPECT_TRUE(d.SpinButtonValorMax2->isVisible());
    EXPECT_EQ(d.MEValor2De->text(), "-5,00");
    EXPECT_EQ(d.MEValor2Ate->text(), "5,00");
}

struct CasoOk {
    const char* nome;
    int canais;
    std::vector<std::pair<const char*, const char*>> campos;  // typed over the shown values
    const char* mensagem;  // the one warning, or null when accepted
    const char* foco;      // the field that gets the focus on refusal
};

class ChecagemOk : public FaixaZoom, public ::testing::WithParamInterface<CasoOk> {};

TEST_P(ChecagemOk, RefusesWithOneWarningAndFocusOrAccepts) {
    const CasoOk& c = GetParam();
    TFrmFaixaZoom& d = Abre(c.canais);
    // setText replaces the shown value whole; fields not listed keep the values Abre put there.
    for (const auto& [nome, texto] : c.campos)
        Campo(nome)->setText(QString::fromUtf8(texto));
    d.OKBtn->click();
    // Accepted: no warning, no longer cancelled, and the dialog result is Accepted.
    if (!c.mensagem) {
        EXPECT_TRUE(mensagens.empty());
        EXPECT_FALSE(d.ZoomCancelado());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        return;
    }
    // Refused: exactly one warning, the dialog stays open and cancelled, and the focus moves to
    // the field named in the case.
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0], c.mensagem);
    EXPECT_TRUE(d.ZoomCancelado());
    EXPECT_TRUE(d.isVisible());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.foco);
}

// The warning texts, compared exactly with what the hook recorded.
const char* const kDataInvalida = "Data Inválida.";
const char* const kHorarioInvalido = "Horário Inválido.";
const char* const kValorObrigatorio = "Valor deve ser informado.";
const char* const kDatas = "Data da aquisição inicial deve ser inferior a data da aquisição final.";
const char* const kHorarios =
    "Horário da aquisição inicial deve ser inferior ao horário da aquisição final.";
const char* const kValores = "Valor inicial deve ser inferior ao valor final.";

// An end date one day before the start blames the start date field, and equal start and end times
// blame the start time; an end one second later is accepted, so the start must be strictly
// earlier. A lone "-" counts as no value.
INSTANTIATE_TEST_SUITE_P(
    Casos, ChecagemOk,
    ::testing::Values(
        CasoOk{"ValoresMostrados", 1, {}, nullptr, ""},
        CasoOk{
            "DiaInexistente", 1, {{"MEDataInicial", "32/01/2004"}}, kDataInvalida, "MEDataInicial"},
        CasoOk{"DataIncompleta", 1, {{"MEDataInicial", ""}}, kDataInvalida, "MEDataInicial"},
        CasoOk{"HoraInexistente",
               1,
               {{"MEHoraInicial", "25:00:00"}},
               kHorarioInvalido,
               "MEHoraInicial"},
        CasoOk{
            "DataFinalInvalida", 1, {{"MEDataFinal", "12/13/2004"}}, kDataInvalida, "MEDataFinal"},
        CasoOk{"HoraFinalIncompleta", 1, {{"MEHoraFinal", "17"}}, kHorarioInvalido, "MEHoraFinal"},
        CasoOk{"ValorVazio", 1, {{"MEValorAte", ""}}, kValorObrigatorio, "MEValorAte"},
        CasoOk{"SoSinal", 1, {{"MEValorDe", "-"}}, kValorObrigatorio, "MEValorDe"},
        CasoOk{"FimUmDiaAntes", 1, {{"MEDataFinal", "09/01/2004"}}, kDatas, "MEDataInicial"},
        CasoOk{"MesmoMomento",
               1,
               {{"MEDataFinal", "10/01/2004"}, {"MEHoraFinal", "08:00:00"}},
               kHorarios,
               "MEHoraInicial"},
        CasoOk{"UmSegundoDepois",
               1,
               {{"MEDataFinal", "10/01/2004"}, {"MEHoraFinal", "08:00:01"}},
               nullptr,
               ""},
        CasoOk{
            "ValoresIguais", 1, {{"MEValorDe", "10"}, {"MEValorAte", "10"}}, kValores, "MEValorDe"},
        CasoOk{"NoveADez", 1, {{"MEValorDe", "9"}, {"MEValorAte", "10"}}, nullptr, ""},
        CasoOk{"FracoesDeUnidade", 1, {{"MEValorDe", "0,5"}, {"MEValorAte", "0,9"}}, nullptr, ""},
        // With one channel the hidden channel 2 fields are not checked.
        CasoOk{"Canal2Oculto", 1, {{"MEValor2De", "7"}, {"MEValor2Ate", ""}}, nullptr, ""},
        CasoOk{"Canal2Vazio", 2, {{"MEValor2De", ""}}, kValorObrigatorio, "MEValor2De"},
        CasoOk{"Canal2Invertido",
               2,
               {{"MEValor2De", "5"}, {"MEValor2Ate", "-5"}},
               kValores,
               "MEValor2De"},
        // The first failure wins: a bad date is reported before a bad value.
        CasoOk{"OrdemDasChecagens",
               1,
               {{"MEValorAte", ""}, {"MEHoraFinal", "99:00:00"}},
               kHorarioInvalido,
               "MEHoraFinal"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Typed values come back split into date and time parts, while the end fields keep their opening
// values.
TEST_F(FaixaZoom, ConfirmedOkReturnsDatesTimesAndValues) {
    TFrmFaixaZoom& d = Abre(2);
    d.MEDataInicial->setText("11/01/2004");
    d.MEHoraInicial->setText("06:15:30");
    d.MEValorDe->setText("1,5");
    d.MEValorAte->setText("20");
    d.MEValor2De->setText("-2");
    d.MEValor2Ate->setText("3,25");
    d.OKBtn->click();
    ASSERT_FALSE(d.ZoomCancelado());
    const dativa::ValoresZoom& v = d.Valores();
    EXPECT_EQ(v.InicioZoom, dativa::CodificaData(2004, 1, 11));
    EXPECT_DOUBLE_EQ(v.HoraInicioZoom, dativa::CodificaHora(6, 15, 30));
    EXPECT_EQ(v.FimZoom, dativa::CodificaData(2004, 1, 12));
    EXPECT_DOUBLE_EQ(v.HoraFimZoom, dativa::CodificaHora(17, 30, 0));
    EXPECT_DOUBLE_EQ(v.Inicio(),
                     dativa::CodificaData(2004, 1, 11) + dativa::CodificaHora(6, 15, 30));
    // "1,5" is read with the comma separator set in SetUp, giving 1.5.
    EXPECT_EQ(v.MinZoom1, 1.5);
    EXPECT_EQ(v.MaxZoom1, 20);
    EXPECT_EQ(v.MinZoom2, -2);
    EXPECT_EQ(v.MaxZoom2, 3.25);
}

// With one channel, text typed into the hidden channel 2 fields is ignored and Valores keeps the 0
// and 0 that Abre passed.
TEST_F(FaixaZoom, OneChannelLeavesChannel2AsItWas) {
    TFrmFaixaZoom& d = Abre(1);
    d.MEValor2De->setText("30");
    d.MEValor2Ate->setText("40");
    d.OKBtn->click();
    ASSERT_FALSE(d.ZoomCancelado());
    EXPECT_EQ(d.Valores().MinZoom2, 0);
    EXPECT_EQ(d.Valores().MaxZoom2, 0);
}

// The refused OK must not store 50 and 40: after Cancel, Valores still holds the opening range.
TEST_F(FaixaZoom, CancelAfterARefusedOkChangesNothing) {
    TFrmFaixaZoom& d = Abre(1);
    d.MEValorDe->setText("50");
    d.MEValorAte->setText("40");
    d.OKBtn->click();
    ASSERT_EQ(mensagens.size(), 1u);
    d.CancelBtn->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(d.ZoomCancelado());
    EXPECT_EQ(d.Valores().InicioZoom, kInicio);
    EXPECT_EQ(d.Valores().FimZoom, kFim);
    EXPECT_EQ(d.Valores().MinZoom1, 0);
    EXPECT_EQ(d.Valores().MaxZoom1, 100);
}

struct CasoGiro {
    const char* nome;
    int canais;
    std::vector<std::pair<const char*, const char*>> campos;
    // A pointer to member, so each case picks the spin button it steps.
    SpinButton* TFrmFaixaZoom::*botao;
    bool cima;
    const char* campo;     // the field the button steps
    const char* esperado;  // its text afterwards
};

class Giro : public FaixaZoom, public ::testing::WithParamInterface<CasoGiro> {};

TEST_P(Giro, StepsOnlyWhileTheRangeStaysInOrder) {
    const CasoGiro& c = GetParam();
    TFrmFaixaZoom& d = Abre(c.canais);
    for (const auto& [nome, texto] : c.campos)
        Campo(nome)->setText(QString::fromUtf8(texto));
    // The pointer to member is applied to this case's dialog.
    SpinButton* b = d.*c.botao;
    (c.cima ? b->Cima : b->Baixo)->click();
    EXPECT_EQ(Campo(c.campo)->text().toStdString(), c.esperado);
    // A step that is refused leaves the field unchanged and raises no warning.
    EXPECT_TRUE(mensagens.empty());
}

// Ends the range on the start's day, so a date step in either direction would cross the other end.
const std::vector<std::pair<const char*, const char*>> kMesmoDia = {{"MEDataFinal", "10/01/2004"}};

// Dates step by one day across month ends, times by one second and values by one, keeping their
// decimals (10,5 gives 9,5). A step that would make a start reach its end, or an end reach its
// start, is refused; a field with no value does not step.
INSTANTIATE_TEST_SUITE_P(
    Casos, Giro,
    ::testing::Values(
        CasoGiro{"DataInicialDesce",
                 1,
                 {},
                 &TFrmFaixaZoom::SpinButtonDataIni,
                 false,
                 "MEDataInicial",
                 "09/01/2004"},
        CasoGiro{"DataInicialSobe",
                 1,
                 {},
                 &TFrmFaixaZoom::SpinButtonDataIni,
                 true,
                 "MEDataInicial",
                 "11/01/2004"},
        CasoGiro{"DataInicialNaoPassaAFinal", 1, kMesmoDia, &TFrmFaixaZoom::SpinButtonDataIni, true,
                 "MEDataInicial", "10/01/2004"},
        CasoGiro{"DataFinalSobeNaViradaDoMes",
                 1,
                 {{"MEDataFinal", "31/01/2004"}},
                 &TFrmFaixaZoom::SpinButtonDataFinal,
                 true,
                 "MEDataFinal",
                 "01/02/2004"},
        CasoGiro{"DataFinalNaoPassaAInicial", 1, kMesmoDia, &TFrmFaixaZoom::SpinButtonDataFinal,
                 false, "MEDataFinal", "10/01/2004"},
        CasoGiro{"HoraInicialDesceUmSegundo",
                 1,
                 {},
                 &TFrmFaixaZoom::SpinButtonHoraIni,
                 false,
                 "MEHoraInicial",
                 "07:59:59"},
        CasoGiro{"HoraInicialSobeUmSegundo",
                 1,
                 {},
                 &TFrmFaixaZoom::SpinButtonHoraIni,
                 true,
                 "MEHoraInicial",
                 "08:00:01"},
        CasoGiro{"HoraInicialNaoAlcancaAFinal",
                 1,
                 {{"MEDataFinal", "10/01/2004"}, {"MEHoraFinal", "08:00:01"}},
                 &TFrmFaixaZoom::SpinButtonHoraIni,
                 true,
                 "MEHoraInicial",
                 "08:00:00"},
        // 0.864 s back from 08:00:01 is still after 08:00:00, but the field would show 08:00:00.
        CasoGiro{"HoraFinalNaoAlcancaAInicial",
                 1,
                 {{"MEDataFinal", "10/01/2004"}, {"MEHoraFinal", "08:00:01"}},
                 &TFrmFaixaZoom::SpinButtonHoraFinal,
                 false,
                 "MEHoraFinal",
                 "08:00:01"},
        CasoGiro{"HoraFinalSobe",
                 1,
                 {},
                 &TFrmFaixaZoom::SpinButtonHoraFinal,
                 true,
                 "MEHoraFinal",
                 "17:30:01"},
        // The time does not wrap past midnight: the date would not follow it.
        CasoGiro{"HoraNaoVoltaDaMeiaNoite",
                 1,
                 {{"MEHoraInicial", "00:00:00"}},
                 &TFrmFaixaZoom::SpinButtonHoraIni,
                 false,
                 "MEHoraInicial",
                 "00:00:00"},
        CasoGiro{"HoraNaoPassaDaMeiaNoite",
                 1,
                 {{"MEHoraFinal", "23:59:59"}},
                 &TFrmFaixaZoom::SpinButtonHoraFinal,
                 true,
                 "MEHoraFinal",
                 "23:59:59"},
        CasoGiro{
            "ValorMinimoSobe", 1, {}, &TFrmFaixaZoom::SpinButtonValorMin, true, "MEValorDe", "1"},
        CasoGiro{"ValorMinimoNaoAlcancaOMaximo",
                 1,
                 {{"MEValorDe", "99"}},
                 &TFrmFaixaZoom::SpinButtonValorMin,
                 true,
                 "MEValorDe",
                 "99"},
        CasoGiro{"ValorMaximoDesceComDecimais",
                 1,
                 {{"MEValorAte", "10,5"}},
                 &TFrmFaixaZoom::SpinButtonValorMax,
                 false,
                 "MEValorAte",
                 "9,5"},
        CasoGiro{"ValorMaximoNaoAlcancaOMinimo",
                 1,
                 {{"MEValorAte", "1"}},
                 &TFrmFaixaZoom::SpinButtonValorMax,
                 false,
                 "MEValorAte",
                 "1"},
        CasoGiro{"Canal2MinimoDesce",
                 2,
                 {},
                 &TFrmFaixaZoom::SpinButtonValorMin2,
                 false,
                 "MEValor2De",
                 "-6"},
        CasoGiro{"Canal2MaximoNaoAlcancaOMinimo",
                 2,
                 {{"MEValor2Ate", "-4"}},
                 &TFrmFaixaZoom::SpinButtonValorMax2,
                 false,
                 "MEValor2Ate",
                 "-4"},
        CasoGiro{"CampoInvalidoNaoGira",
                 1,
                 {{"MEValorDe", ""}},
                 &TFrmFaixaZoom::SpinButtonValorMin,
                 true,
                 "MEValorDe",
                 ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// PedeFaixaZoom runs the dialog modally, so the answer is queued with singleShot(0) and runs
// inside the dialog's event loop, once the dialog is the active modal widget.
TEST_F(FaixaZoom, PedeFaixaZoomReturnsTheRangeOrNothing) {
    const auto responde = [](bool ok) {
        QTimer::singleShot(0, [ok] {
            auto* d = qobject_cast<TFrmFaixaZoom*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            // The typed maximum is what distinguishes the confirmed result from the values passed
            // in.
            d->MEValorAte->setText("80");
            (ok ? d->OKBtn : d->CancelBtn)->click();
        });
    };
    responde(true);
    const auto confirmado = dativa::PedeFaixaZoom(nullptr, 1, kInicio, kFim, 0, 100, 0, 0);
    // OK gives the range, with 80 as the channel 1 maximum and start and end rebuilt from their
    // date and time parts.
    ASSERT_TRUE(confirmado);
    EXPECT_EQ(confirmado->MaxZoom1, 80);
    EXPECT_DOUBLE_EQ(confirmado->Inicio(), kInicio);
    EXPECT_DOUBLE_EQ(confirmado->Fim(), kFim);
    responde(false);
    // Cancel gives an empty result even though 80 was typed.
    EXPECT_FALSE(dativa::PedeFaixaZoom(nullptr, 1, kInicio, kFim, 0, 100, 0, 0));
}

}  // namespace
