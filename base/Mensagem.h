// The program's one message function. Every modal box (warnings, errors, questions,
// information) goes through it: the windows install one built on QMessageBox, the command-line
// tool one that writes to stderr, and tests a recorder.
#pragma once

#include <functional>
#include <string>

namespace dativa {

enum class Icone { Aviso, Erro, Informacao, Pergunta };
// NaoSim: Yes and No with No the default, for a step that cannot be undone.
enum class Botoes { Ok, SimNao, SimNaoCancela, NaoSim };
enum class Resposta { Ok, Sim, Nao, Cancela };

using FuncaoMensagem =
    std::function<Resposta(const std::string& texto, const std::string& titulo, Icone, Botoes)>;

// Shows a message and returns the button chosen. The title is empty for the usual boxes that
// carry the program's name.
Resposta Mensagem(const std::string& texto, Icone icone = Icone::Aviso, Botoes botoes = Botoes::Ok,
                  const std::string& titulo = {});

// The default: the title, if any, and the text on a line of stderr; answers Ok.
Resposta MensagemNoTerminal(const std::string& texto, const std::string& titulo, Icone, Botoes);

// Replaces the message function; an empty function puts back the default (stderr, answers Ok).
void InstalaMensagem(FuncaoMensagem funcao);

}  // namespace dativa
