// TfrmFramesRecebidos: the frame window ("Frames"). Shows every frame the library reports, as
// the main window's message hook renders it: at most 1000 lines, then emptied. Created hidden
// with the main window, shown by its debug button.
#pragma once

#include "JanelaLog.h"

namespace dativa {

class TfrmFramesRecebidos : public JanelaLog {
public:
    TfrmFramesRecebidos(MensagensBiblioteca& mensagens, QWidget* pai = nullptr)
        : JanelaLog(mensagens, Log::Quadros, 290, pai) {
        setObjectName("TfrmFramesRecebidos");
    }
};

}  // namespace dativa
