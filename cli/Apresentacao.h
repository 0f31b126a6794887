// How dativa presents what it does: text for people or one JSON object on stdout for scripts
// (global --json), and how much it says on stderr (--quiet, --verbose). Data always goes to
// stdout, messages to stderr. The JSON forms are documented in the manual page, dativa(1).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "Mensagem.h"

namespace dativa::cli {

struct ModoApresentacao {
    bool json = false;
    bool quieto = false;     // stderr: failures only, no progress, no information
    bool detalhado = false;  // stderr: also the device behind the port, each port's dativa,
                             // and the progress even when stderr is no terminal
};

void DefineApresentacao(const ModoApresentacao& modo);
const ModoApresentacao& Apresentacao();

// dativa's message function: every box becomes lines on stderr (information ones not when
// quiet) and is kept: the last one is the failure a JSON error object reports.
Resposta MensagemDativa(const std::string& texto, const std::string& titulo, Icone icone,
                        Botoes botoes);
// A failure worded without a box (the refusals of the command line), kept the same way.
void AnotaFalha(const std::string& texto);
// One line on stderr under --verbose.
void Detalha(const std::string& texto);

// The kind of failure an exit code stands for, as JSON names it ("usage", "port", ...).
const char* CodigoFalha(int saida);
// {"error": {"code", "exit", "message", "port", "detail"}} from the last failure kept: its
// first line is the message, the lines after it the detail.
nlohmann::json ObjetoErro(int saida, const std::string& porta);
// The command's one object on a line of stdout; after it, main prints no error object.
void ImprimeJson(const nlohmann::json& objeto);
bool JsonImpresso();
// One of a stream of objects (monitor), one per line.
void ImprimeLinhaJson(const nlohmann::json& objeto);

// A command's answer field by field: "label: value" lines at once for people (the label a
// text-table entry, as the windows show it), one object at the end for scripts.
class Relato {
public:
    // Only in the object.
    void Campo(const char* chave, nlohmann::json valor);
    void Campo(const char* chave, int rotulo, const std::string& texto);
    void Campo(const char* chave, int rotulo, const std::string& texto, nlohmann::json valor);
    void Conclui() const;

private:
    nlohmann::json objeto_ = nlohmann::json::object();
};

// Dates as JSON gives them: "2026-12-13T10:20:30", the logger's local time.
std::string DataJson(double data);

}  // namespace dativa::cli
