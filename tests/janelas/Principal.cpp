// The window tests need one QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "Mensagem.h"
#include "MensagemQt.h"

int main(int argc, char** argv) {
    // No display is needed, test discovery included.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Events run during every wait, as in Dativa_II: a download's progress and messages reach
    // the windows under test. Message boxes stay off screen: the tests record them.
    dativa::InstalaHooksQt();
    dativa::InstalaMensagem({});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
