// The collection's progress window following the device object's block counts.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>

#include "FrmProgress.h"
#include "device/Logger.h"

namespace teste {
namespace {

TEST(Progresso, ShowsOnceTheSizeIsKnownFollowsTheBlocksAndClosesAtTheLast) {
    dativa::TDatalogger logger;
    dativa::TFrmProgress janela;
    dativa::ProgressoAquisicao progresso(janela, logger);
    progresso.Liga();

    progresso.tProgressoAquisicaoTimer();  // size not known yet
    EXPECT_FALSE(janela.isVisible());

    logger.TotalBlocos = 3;
    logger.BlocosLidos = 1;
    progresso.tProgressoAquisicaoTimer();
    ASSERT_TRUE(janela.isVisible());
    EXPECT_EQ(progresso.Tag(), 1);
    EXPECT_EQ(janela.windowTitle(), QString("Progresso"));
    EXPECT_EQ(janela.Label->text(), QString("Coletando as aquisições ..."));
    EXPECT_EQ(janela.Barra->maximum(), 3);
    EXPECT_EQ(janela.Barra->value(), 0);

    logger.BlocosLidos = 2;
    progresso.tProgressoAquisicaoTimer();
    EXPECT_EQ(janela.Barra->value(), 2);
    EXPECT_TRUE(progresso.Ligado());

    logger.BlocosLidos = 3;
    progresso.tProgressoAquisicaoTimer();
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(progresso.Tag(), 0);
    EXPECT_FALSE(progresso.Ligado());
}

TEST(Progresso, AFailedCollectionClosesTheWindowAndStops) {
    dativa::TDatalogger logger;
    dativa::TFrmProgress janela;
    dativa::ProgressoAquisicao progresso(janela, logger);
    progresso.Liga();
    logger.TotalBlocos = 5;
    progresso.tProgressoAquisicaoTimer();
    ASSERT_TRUE(janela.isVisible());
    progresso.Desliga();
    EXPECT_FALSE(janela.isVisible());
    EXPECT_FALSE(progresso.Ligado());
    EXPECT_EQ(progresso.Tag(), 0);
}

}  // namespace
}  // namespace teste
