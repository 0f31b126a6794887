// TfrmParametros: the parameters window ("Parâmetros/Eventos"). Shows the logger's connection
// events (at most 500 lines, then emptied) and the answers to the console's commands. Created
// hidden with the main window, shown by its debug button.
#pragma once

#include "JanelaLog.h"

namespace dativa {

class TfrmParametros : public JanelaLog {
public:
    TfrmParametros(MensagensBiblioteca& mensagens, QWidget* pai = nullptr)
        : JanelaLog(mensagens, Log::Parametros, 291, pai) {
        setObjectName("TfrmParametros");
    }
};

}  // namespace dativa
