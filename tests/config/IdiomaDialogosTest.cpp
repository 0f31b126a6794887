// The configuration dialogs of both models in English: nothing the language pack replaces is
// left in Portuguese, the interval unit and the OK button included.
#include "DialogoSimulado.h"
#include "FormatoData.h"
#include "TFrmConfigAquaval.h"
#include "TFrmConfigCounter.h"
#include "Textos.h"
#include "TextosVisiveis.h"

namespace teste {
namespace {

class DialogosEmIngles : public DialogoSimulado {
protected:
    void SetUp() override {
        DialogoSimulado::SetUp();
        ::setenv("DATIVA_IDIOMA", "en", 1);
        ASSERT_TRUE(dativa::CarregaIdioma());
        dativa::NomesDoIdioma();
    }
    void TearDown() override {
        ::setenv("DATIVA_IDIOMA", "pt", 1);
        dativa::RestauraTextos();
        dativa::NomesDoIdioma();
        DialogoSimulado::TearDown();
    }
};

TEST_F(DialogosEmIngles, LeaveNoPortugueseText) {
    for (int modelo : {1, 2}) {
        SCOPED_TRACE(modelo);
        Inicia({{"config", {{"model", modelo}, {"interval", 60}}}});
        std::unique_ptr<dativa::TFrmConfigTessel> d;
        if (modelo == 1)
            d = Abre<dativa::TFrmConfigAquaval>();
        else
            d = Abre<dativa::TFrmConfigCounter>();
        const QStringList textos = TextosVisiveis(d.get());
        EXPECT_GT(textos.size(), 20);
        EXPECT_TRUE(textos.contains(QStringLiteral("&OK")));
        for (const std::string& resto : RestosEmPortugues(textos))
            ADD_FAILURE() << "Portuguese in English mode: " << resto;
    }
    EXPECT_TRUE(caixas.empty());
}

}  // namespace
}  // namespace teste
