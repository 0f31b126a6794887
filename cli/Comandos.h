// The commands of `dativa`. Each returns the program's exit code; failures have been shown.
#pragma once

#include <optional>
#include <string>

#include "ComandoConsole.h"
#include "Sessao.h"

namespace dativa::cli {

int Info(Sessao& s);
int Coleta(Sessao& s, const std::string& arquivoDtv);
int Para(Sessao& s);
int Relogio(Sessao& s, bool acerta);
int Monitora(Sessao& s, std::optional<long> leituras);
int Envia(Sessao& s, const PedidoConsole& pedido);
int Exporta(const std::string& arquivoDtv, const std::string& arquivoTxt);

}  // namespace dativa::cli
