// The commands of `dativa`. Each returns the program's exit code; failures have been shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ComandoConsole.h"
#include "Sessao.h"

namespace dativa::cli {

// What `dativa configure` was asked to change; what is not given stays as the logger has it.
struct PedidoConfiguracao {
    std::optional<std::string> titulo;
    std::optional<int> tipoSensor;
    std::optional<std::string> unidade;
    std::optional<std::string> fatorEscala;
    std::optional<int> casasDecimais;
    std::optional<std::string> intervalo;
    std::optional<std::string> inicio;  // "now" or "dd/mm/yyyy hh:nn:ss"
    std::optional<std::string> fim;     // "full", "circular", a count or "dd/mm/yyyy hh:nn:ss"
    std::optional<std::string> alarmeInferior;  // a value, or "off"
    std::optional<std::string> alarmeSuperior;
};

// The options of `configure` ("--title", value, ...), checked before the port is opened;
// nullopt and the reason when they are wrong.
std::optional<PedidoConfiguracao> InterpretaConfiguracao(const std::vector<std::string>& args,
                                                         std::string& erro);

// A serial port `dativa ports` lists: the system's own, then those the settings file maps.
struct PortaListada {
    std::string nome;         // what --port takes: the stable by-id path, else the device
    std::string dispositivo;  // "/dev/ttyUSB0"
    std::string driver;
    std::string com;  // "COM1".."COM4" when that port name reaches it, else empty
    bool acessivel = false;
    std::string problema;  // when not accessible: what stands in the way, in one line
};
std::vector<PortaListada> ListaPortas();
int Portas();

int Info(Sessao& s);
// Collects into the file the template names (charts/ModeloArquivo.h), never over an existing
// one. Ends with INTERROMPIDO, nothing written, after a Ctrl-C.
int Coleta(Sessao& s, const std::string& modelo);
// The same on several ports at once, one dativa per port; the table (or JSON) of all at the
// end. 0 when all collected.
int ColetaVarias(const std::vector<std::string>& portas, const std::string& modelo, bool trace);
int Para(Sessao& s);
int Relogio(Sessao& s, bool acerta);
int Monitora(Sessao& s, std::optional<long> leituras);
int Envia(Sessao& s, const PedidoConsole& pedido);
int Configura(Sessao& s, const PedidoConfiguracao& pedido);
// The text report, or CSV.
int Exporta(const std::string& arquivoDtv, const std::string& arquivoSaida, bool csv);
// The PDF report of a chart file, made by a module loaded for it.
int Relatorio(const std::string& arquivoDtv, const std::string& arquivoPdf);

}  // namespace dativa::cli
