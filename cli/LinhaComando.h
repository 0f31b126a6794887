// dativa's command line: the commands and their options (through CLI11), every value checked
// before any port is opened. Global options (--port, --trace, --json, --quiet, --verbose) go
// before or after the command; one command word only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Comandos.h"

namespace dativa::cli {

// What the command line asks for, its values already checked.
struct Pedido {
    std::string comando;  // info, collect, stop, clock, monitor, send, configure, export, ports,
                          // report
    std::optional<std::string> porta;
    std::vector<std::string> portas;  // collect: every --port given
    bool todas = false;               // collect --all
    bool trace = false;
    // collect: the template of the chart file to write (--archive: the archive's); export: the
    // file to write
    std::string arquivo;
    std::string entrada;  // export: the chart file to read
    bool csv = false;
    bool acerta = false;
    std::optional<long> leituras;
    std::optional<PedidoConsole> envio;
    std::optional<PedidoConfiguracao> configuracao;
};

// The result of reading the command line: a request, or the exit code once help, the version
// or a refusal (with the short usage, on stderr) has been printed. Sets the presentation
// (Apresentacao.h) the options ask for.
struct LinhaInterpretada {
    std::optional<Pedido> pedido;
    int saida = SUCESSO;
};
LinhaInterpretada InterpretaLinha(int argc, const char* const* argv);

// "dativa (Dativa II) 2.01": the same in every language.
std::string LinhaVersao();

// A whole decimal number from minimo to maximo, with nothing around it; nullopt when the text
// is not one or it does not fit.
std::optional<long long> LeInteiro(const std::string& texto, long long minimo, long long maximo);

}  // namespace dativa::cli
